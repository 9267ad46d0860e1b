#pragma once
// The frame: one ordered list of phases, run by RunFrame. Modules put their work into a
// phase with AddHook; hooks of one phase run in the order they were added, after the
// phase's built-in work (EndOfFrame: before it). A hook added or removed while a frame
// runs takes effect at the next phase boundary.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class FramePhase : std::uint8_t {
    Input,                 // the touch list for this frame, before anything reads it
    EntityInitialization,  // the removal system: entities killed last frame go before game code runs
    Frame,                 // first-frame callbacks, then frame callbacks, in creation order
    Routines,              // routines resume after the frame callbacks that may start or stop them
    EntitySimulation,      // game systems, entity physics, contact buffers, command playback
    ScenePhysics,          // per accumulated step: physics-step callbacks, then these hooks (scene bodies)
    LateFrame,             // late-frame callbacks: everything has moved
    Tweens,                // tweens after game code set their targets
    VirtualCameras,        // cameras follow the final poses
    Render,                // draws what the frame produced (nothing headless)
    EndOfFrame,            // deferred destructions, then a scene swap when a load is ready
    Count
};

inline constexpr FramePhase kFrameOrder[] = {
    FramePhase::Input,
    FramePhase::EntityInitialization,
    FramePhase::Frame,
    FramePhase::Routines,
    FramePhase::EntitySimulation,
    FramePhase::ScenePhysics,
    FramePhase::LateFrame,
    FramePhase::Tweens,
    FramePhase::VirtualCameras,
    FramePhase::Render,
    FramePhase::EndOfFrame,
};

const char* FramePhaseName(FramePhase phase);

class FrameLoop {
public:
    using HookToken = std::uint64_t;  // 0 is never handed out

    static HookToken AddHook(FramePhase phase, std::string name, std::function<void()> hook);
    static bool RemoveHook(HookToken token);

    static void RunFrame();
    // Headless: as fast as possible, no sleeping.
    static void StepFrames(int count);

    // Scene physics steps per frame are capped; the backlog beyond the cap is dropped,
    // so a long step or a tiny step length never stalls the frame. Default 8.
    static void SetMaxPhysicsStepsPerFrame(int steps);
    static int PhysicsStepsLastFrame();

    // Wall-clock seconds the phase took in the last frame (steady clock).
    static double LastPhaseSeconds(FramePhase phase);
    static bool IsRunningFrame();
};

}  // namespace engine
