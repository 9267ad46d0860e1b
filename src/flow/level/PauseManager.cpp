/*
 * Pausing and resuming are mirror images: the pause records which systems it disabled and the mute
 * state it found, and the resume puts back just those. IsGamePaused guards both, so a repeated
 * call changes nothing. Listeners of OnPause are told last, when the flag and all the switches
 * already hold their new values.
 */
#include "flow/level/PauseManager.h"

#include <SDL_keycode.h>

#include "battle/spawn/WaveSequencePlayer.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/LevelController.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/timing/SlowMotion.h"

void PauseManager::OnCreated() {
    if (INSTANCE && INSTANCE != this) {
        // A second instance removes itself and leaves INSTANCE alone; OnDestroyed compares with
        // this for the same reason, so the duplicate's end does not clear the pointer.
        engine::Destroy(Host());
        return;
    }
    INSTANCE = this;
    if (!Host().Parent()) engine::KeepAcrossLoads(Host());
}

void PauseManager::OnDestroyed() {
    if (INSTANCE == this) INSTANCE = nullptr;
}

void PauseManager::PauseGame() {
    if (IsGamePaused) return;  // a second pause would forget what the first switched off
    pausedSystems.clear();
    if (engine::World::HasDefault())
        for (engine::SystemBase* system : engine::World::Default().AllSystems())
            if (system->Enabled()) {
                system->SetEnabled(false);
                pausedSystems.push_back(system);
            }
    if (Playkit::SlowMotion* slowMotion = Playkit::SlowMotion::INSTANCE()) {
        // Running routines are stopped before the scale is set, so that none of them can change it
        // afterwards.
        slowMotion->StopAllRoutines();
        slowMotion->ScaleTimeTo(0.0f);
    } else {
        engine::Time::SetTimeScale(0.0f);
    }
    IsGamePaused = true;
    if (WaveSequencePlayer* player = engine::FindFirst<WaveSequencePlayer>()) player->SetEnabled(false);
    if (EnemyCrowdChecker* checker = engine::FindFirst<EnemyCrowdChecker>()) checker->StopCheck();
    auto* sound = CorvaneTools::SoundManager::SoundManager::Instance();
    // Must be read before MuteAll(true), or the resume would find the pause's own mute.
    wasMute = sound != nullptr && sound->IsMuted;
    engine::Log::Info(std::string("mute game, was mute = ") + (wasMute ? "True" : "False"));
    if (sound != nullptr) sound->MuteAll(true);
    OnPause.Invoke(true);
}

void PauseManager::ResumeGame() {
    if (!IsGamePaused) return;
    if (engine::World::HasDefault()) {
        // The stored pointers may outlive their systems, so each is only compared with the live
        // ones and a vanished system is skipped without being dereferenced.
        std::vector<engine::SystemBase*> live = engine::World::Default().AllSystems();
        for (engine::SystemBase* system : pausedSystems)
            for (engine::SystemBase* s : live)
                if (s == system) s->SetEnabled(true);
    }
    pausedSystems.clear();
    if (Playkit::SlowMotion* slowMotion = Playkit::SlowMotion::INSTANCE()) {
        slowMotion->StopAllRoutines();
        slowMotion->UnscaleTime();
    } else {
        engine::Time::SetTimeScale(1.0f);
    }
    IsGamePaused = false;
    if (WaveSequencePlayer* player = engine::FindFirst<WaveSequencePlayer>()) player->SetEnabled(true);
    // The crowd check restarts only in a started level; a pause made before the start leaves it
    // off.
    if (LevelController* level = engine::FindFirst<LevelController>(); level && level->isStarted)
        if (EnemyCrowdChecker* checker = engine::FindFirst<EnemyCrowdChecker>()) checker->StartCheck();
    // A player who had muted the game before the pause stays muted.
    if (auto* sound = CorvaneTools::SoundManager::SoundManager::Instance()) sound->MuteAll(wasMute);
    OnPause.Invoke(false);
}

void PauseManager::OnFrame() {
    if (engine::Input::Main().GetKeyDown(SDLK_p)) {
        if (IsGamePaused)
            ResumeGame();
        else
            PauseGame();
    }
}
