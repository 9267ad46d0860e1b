#include "engine/EngineModules.h"

#include "engine/audio/Audio.h"
#include "engine/camera/CameraBrain.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interface.h"

namespace engine {

void InstallEngineModules(const EngineModulesOptions& options) {
    const ScriptedInput* script = options.script;
    InstallTransformSystem();
    FrameLoop::AddHook(FramePhase::Input, "input", [script] {
        Input& input = Input::Main();
        // Frames count from 1 inside a frame; scripts count from 0.
        if (script) script->Feed(static_cast<int>(Time::FrameCount() - 1), input);
        input.BeginFrame(Time::UnscaledDeltaTime());
    });
    // After the touch list: lays the interface out and turns touches into presses.
    Interface::Install();
    FrameLoop::AddHook(FramePhase::EntityInitialization, "entity initialization", [] {
        World::Default().UpdateInitializationGroup(WorldTime{Time::DeltaTime(), Time::GameTime()});
    });
    FrameLoop::AddHook(FramePhase::EntitySimulation, "entity simulation", [] {
        // Again every frame: the default world may have been made anew since the last one.
        CollisionWorld::Default().Attach(World::Default());
        World::Default().UpdateSimulationGroup(WorldTime{Time::DeltaTime(), Time::GameTime()});
    });
    // Scene bodies after the physics-step callbacks of each accumulated step.
    ScenePhysics::Install();
    FrameLoop::AddHook(FramePhase::Tweens, "tweens", [] {
        Tweens::Main().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    InstallCameraModule();
    // Playback clocks after the tweens that fade volumes; unscaled, as a sound card plays.
    FrameLoop::AddHook(FramePhase::Render, "audio", [] { Audio::Update(Time::UnscaledDeltaTime()); });
    FrameLoop::AddHook(FramePhase::EndOfFrame, "input end", [] { Input::Main().EndFrame(); });
}

}  // namespace engine
