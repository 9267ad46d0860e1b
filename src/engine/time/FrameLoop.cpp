/*
 * Drives a frame: RunFrame advances frame time, runs the phases in kFrameOrder through RunPhase,
 * then lets the clock move on. RunPhase joins the engine's built-in work with the hooks modules
 * registered, and scene physics repeats its part once per accumulated step. All of it shares one
 * LoopState. While a frame runs, hook lists keep their size: additions wait in pendingAdds and
 * removals only set a flag, until ApplyHookChanges runs after the phase.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/internal/RuntimeAccess.h"
#include "engine/routine/internal/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::Count);

// The flag lets a hook remove itself while its own fn is executing: the function object stays
// alive until the phase is over.
struct Hook {
    FrameLoop::HookToken token;
    std::string name;
    std::function<void()> fn;
    bool removed = false;
};

struct LoopState {
    std::array<std::vector<Hook>, kPhaseCount> hooks;
    std::vector<std::pair<FramePhase, Hook>> pendingAdds;
    FrameLoop::HookToken lastToken = 0;
    bool runningFrame = false;
    bool hooksDirty = false;
    // Scaled time not yet used up by physics steps; it carries over from frame to frame.
    double physicsAccumulator = 0.0;
    int maxPhysicsSteps = 8;
    int physicsStepsLastFrame = 0;
    std::array<double, kPhaseCount> phaseSeconds{};
};

LoopState& TheLoop() {
    static LoopState& state = *new LoopState();
    return state;
}

// Must not run while a hook list is being walked, since it erases and appends entries. RunFrame
// calls it between phases, and RemoveHook only outside a frame.
void ApplyHookChanges() {
    LoopState& loop = TheLoop();
    if (!loop.hooksDirty) return;
    for (auto& list : loop.hooks) std::erase_if(list, [](const Hook& h) { return h.removed; });
    for (auto& [phase, hook] : loop.pendingAdds)
        loop.hooks[static_cast<std::size_t>(phase)].push_back(std::move(hook));
    loop.pendingAdds.clear();
    loop.hooksDirty = false;
}

void RunHooks(FramePhase phase) {
    // Indexing, not iterators: hooks never move during a frame (changes wait), but stay safe.
    std::vector<Hook>& list = TheLoop().hooks[static_cast<std::size_t>(phase)];
    // A hook removed by an earlier one in the same phase is skipped at once, although its entry is
    // erased later.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].removed && list[i].fn) list[i].fn();
}

// Turns frame time into whole physics steps. With 1/60 s frames and a 0.02 s step, frame 1 stores
// 0.0167 and takes none; frame 2 reaches 0.0333, takes one and keeps 0.0133. Frames 3 to 6 take
// one each, which makes five steps in six frames.
void RunScenePhysics() {
    LoopState& loop = TheLoop();
    loop.physicsStepsLastFrame = 0;
    // Read once, so a step length changed by a callback counts from the next frame.
    float step = Time::PhysicsStep();
    // Written as a negation so that a not-a-number step would also land here.
    if (!(step > 0.0f)) {
        loop.physicsAccumulator = 0.0;  // no stepping while the step is 0; nothing piles up
        return;
    }
    // Read before EnterPhysicsStep, while DeltaTime still means the scaled frame step; at time
    // scale 0 it adds nothing.
    loop.physicsAccumulator += Time::DeltaTime();
    constexpr double kSlack = 1e-9;  // summed float steps must not lose a step to rounding
    while (loop.physicsAccumulator + kSlack >= step && loop.physicsStepsLastFrame < loop.maxPhysicsSteps) {
        loop.physicsAccumulator -= step;
        ++loop.physicsStepsLastFrame;
        // Enter and Leave bracket the callbacks and hooks so that both see the physics step as
        // DeltaTime.
        detail::EnterPhysicsStep(step);
        detail::RunPhysicsStepCallbacks();
        RunHooks(FramePhase::ScenePhysics);
        detail::LeavePhysicsStep();
    }
    // With a 0.001 s step a frame owes 16 steps; 8 run, about 0.0087 s is left, and it is dropped.
    // A remainder shorter than one step is kept.
    if (loop.physicsAccumulator + kSlack >= step)
        loop.physicsAccumulator = 0.0;  // over the cap: drop the backlog
}

void RunPhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Frame:
            detail::RunFirstFrameAndFrameCallbacks();
            RunHooks(phase);
            break;
        case FramePhase::Routines:
            detail::ResumeRoutines();
            RunHooks(phase);
            break;
        case FramePhase::ScenePhysics:
            // The hooks run inside each step, not after the phase, so a frame without steps does
            // not call them.
            RunScenePhysics();
            break;
        case FramePhase::LateFrame:
            detail::RunLateFrameCallbacks();
            RunHooks(phase);
            break;
        case FramePhase::EndOfFrame:
            RunHooks(phase);
            // Runs after the hooks, so they still see objects whose destruction was deferred to
            // this point.
            detail::RunEndOfFrame();
            break;
        default:
            RunHooks(phase);
            break;
    }
}

}  // namespace

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::EntityInitialization:
            return "EntityInitialization";
        case FramePhase::Frame:
            return "Frame";
        case FramePhase::Routines:
            return "Routines";
        case FramePhase::EntitySimulation:
            return "EntitySimulation";
        case FramePhase::ScenePhysics:
            return "ScenePhysics";
        case FramePhase::LateFrame:
            return "LateFrame";
        case FramePhase::Tweens:
            return "Tweens";
        case FramePhase::VirtualCameras:
            return "VirtualCameras";
        case FramePhase::Render:
            return "Render";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
        case FramePhase::Count:
            break;
    }
    return "?";
}

// Tokens count up from 1 across all phases, so a token alone is enough for RemoveHook. During a
// frame the hook waits in pendingAdds and first runs when its phase next comes up after the
// current one ends.
FrameLoop::HookToken FrameLoop::AddHook(FramePhase phase, std::string name, std::function<void()> hook) {
    LoopState& loop = TheLoop();
    ENGINE_ASSERT(phase < FramePhase::Count, "AddHook: no such phase");
    HookToken token = ++loop.lastToken;
    Hook entry{token, std::move(name), std::move(hook)};
    if (loop.runningFrame) {
        loop.pendingAdds.emplace_back(phase, std::move(entry));
        loop.hooksDirty = true;
    } else {
        loop.hooks[static_cast<std::size_t>(phase)].push_back(std::move(entry));
    }
    return token;
}

// Returns true only the first time for a token; an unknown or already removed one gives false.
bool FrameLoop::RemoveHook(HookToken token) {
    LoopState& loop = TheLoop();
    for (auto& list : loop.hooks) {
        for (Hook& hook : list) {
            if (hook.token == token && !hook.removed) {
                hook.removed = true;
                loop.hooksDirty = true;
                if (!loop.runningFrame) ApplyHookChanges();
                return true;
            }
        }
    }
    // A hook added and removed within the same phase is still here and can be erased directly, as
    // nothing walks this list.
    for (auto it = loop.pendingAdds.begin(); it != loop.pendingAdds.end(); ++it) {
        if (it->second.token == token) {
            loop.pendingAdds.erase(it);
            return true;
        }
    }
    return false;
}

void FrameLoop::RunFrame() {
    LoopState& loop = TheLoop();
    ENGINE_ASSERT(!loop.runningFrame, "RunFrame called from inside a frame");
    // Should the assert let execution continue, a nested call returns before it can advance time a
    // second time.
    if (loop.runningFrame) return;
    loop.runningFrame = true;
    // Comes before the first phase, so each phase sees the new frame count and delta.
    detail::BeginFrameTime();
    for (FramePhase phase : kFrameOrder) {
        auto begin = std::chrono::steady_clock::now();
        RunPhase(phase);
        loop.phaseSeconds[static_cast<std::size_t>(phase)] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Outside the measured span, so the phase time covers only the work of the phase.
        ApplyHookChanges();
    }
    detail::EndFrameTime();
    loop.runningFrame = false;
}

void FrameLoop::StepFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void FrameLoop::SetMaxPhysicsStepsPerFrame(int steps) {
    // At least one step stays allowed, otherwise the backlog would be dropped each frame and
    // physics would stand still.
    TheLoop().maxPhysicsSteps = std::max(1, steps);
}
int FrameLoop::PhysicsStepsLastFrame() {
    return TheLoop().physicsStepsLastFrame;
}

double FrameLoop::LastPhaseSeconds(FramePhase phase) {
    return phase < FramePhase::Count ? TheLoop().phaseSeconds[static_cast<std::size_t>(phase)] : 0.0;
}

bool FrameLoop::IsRunningFrame() {
    return TheLoop().runningFrame;
}

// Token numbering starts again at 1, so tokens from before the reset must not be used: they may
// match new hooks.
void ResetFrameLoopForTests() {
    TheLoop() = LoopState();
}

}  // namespace engine
