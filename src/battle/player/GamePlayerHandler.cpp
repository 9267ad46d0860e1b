/*
 * Connects the player's parts and switches them between idle and playing. OnCreated fills in the
 * references, OnEnabled uses them to join weapon changes and health events to their receivers, and
 * OnDisabled undoes those links. Initialise loads the world save and reapplies its bonuses, while
 * StartPlaying and StopPlaying open and close the input, with a save at the end of play. The game
 * state must be set before OnEnabled for the health events to be joined.
 */
#include "battle/player/GamePlayerHandler.h"

#include "battle/player/PlayerBonus.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/HapticFeedback.h"
#include "flow/state/GameState.h"
#include "foundation/utils/Haptics.h"
#include "presentation/effects/ScreenEffects.h"

void GamePlayerHandler::Initialise() {
    // Shooting stays off from here until StartPlaying, even when the early return below is taken.
    if (PlayerShootInput* input = shootInput.Get()) input->SetEnabled(false);
    if (gameState == nullptr) {
        engine::Log::Error("GamePlayerHandler: no game state; the world save is not loaded");
        return;
    }
    // A failed load is not an error: it means a player without a record, and setup goes on with
    // the defaults.
    if (gameState->worldSave->Load())
        engine::Log::Info("Load player stats");
    else
        engine::Log::Info("No existing player stats, get default ones");
    // The bonus component's first frame may have come before the record was read: the bonuses the
    // world run holds (stats, allies) are applied again from what was just loaded.
    if (PlayerBonus* bonus = playerBonus.Get()) bonus->RefreshBonusStats();
}

void GamePlayerHandler::OnCreated() {
    // The pieces a template did not set are looked up on the root, the first touch and the rack
    // made when missing (the level loop relies on both).
    if (!FirstInput.Get()) FirstInput = Host().TryGetComponentInChildren<PlayerFirstLevelInput>();
    // The lookup is repeated so that a component is added only when neither the template nor the
    // children supplied one.
    if (!FirstInput.Get()) FirstInput = &Host().AddComponent<PlayerFirstLevelInput>();
    if (!playerWeapon.Get()) playerWeapon = Host().TryGetComponentInChildren<PlayerWeapon>();
    if (!playerWeapon.Get()) playerWeapon = &Host().AddComponent<PlayerWeapon>();
    // From here on a missing piece stays null, and the other methods test each reference before
    // use.
    if (!death.Get()) death = Host().TryGetComponentInChildren<PlayerDeath>();
    if (!stats.Get()) stats = Host().TryGetComponentInChildren<PlayerStats>();
    if (!shootInput.Get()) shootInput = Host().TryGetComponentInChildren<PlayerShootInput>();
    if (!controlInput.Get()) controlInput = Host().TryGetComponentInChildren<PlayerControlInput>();
    if (!camHandler.Get()) camHandler = Host().TryGetComponentInChildren<CameraHandler>();
    if (!postProcess.Get()) postProcess = Host().TryGetComponentInChildren<PostProcessController>();
    // The lambda reads the flag whenever it is called, so a changed setting needs no new
    // registration.
    engine::HapticFeedback::SetSwitch([] { return !Haptics::IsDisable; });
}

void GamePlayerHandler::OnEnabled() {
    // The rack must be known by now: one assigned later is not joined to the input until the next
    // enable.
    if (PlayerWeapon* rack = playerWeapon.Get()) {
        // The handlers capture references instead of raw pointers and resolve them on each event,
        // so an event that arrives after the target is destroyed does nothing.
        engine::Ref<PlayerShootInput> input = shootInput;
        weaponChange = engine::Subscribe(rack->OnChangeWeapon, [input](const PlayerWeapon::WeaponSwitch& change) {
            if (PlayerShootInput* i = input.Get()) i->SetProjectileShooter(change);
        });
    }
    if (gameState) {
        // The save is remembered so that OnDisabled unsubscribes from the same object, even if
        // gameState has been changed in between.
        criticalSource = gameState->worldSave.get();
        engine::Ref<PlayerDeath> dying = death;
        critical = criticalSource->health.OnCriticalHealth.Subscribe([dying] {
            if (PlayerDeath* d = dying.Get()) d->Die();
        });
        const engine::Ref<GamePlayerHandler> self(*this);
        hurt = criticalSource->health.OnTakeDamage.Subscribe([self](int damage) {
            if (GamePlayerHandler* p = self.Get()) p->TakeDamage(damage);
        });
    }
}

void GamePlayerHandler::OnDisabled() {
    weaponChange.Reset();
    if (criticalSource) {
        criticalSource->health.OnCriticalHealth.Unsubscribe(critical);
        criticalSource->health.OnTakeDamage.Unsubscribe(hurt);
    }
    // Cleared so that a second disable does not use the old tokens again.
    criticalSource = nullptr;
}

void GamePlayerHandler::StartPlaying(LevelDesign*) {
    isPlaying = true;
    if (CameraHandler* cameras = camHandler.Get()) cameras->SetCameraType(CameraHandler::VCameraType::FPS);
    // Death is allowed only once play starts; StopPlaying leaves this flag as it is.
    if (PlayerDeath* d = death.Get()) d->CanDie = true;
    if (PlayerShootInput* input = shootInput.Get()) input->SetEnabled(true);
}

void GamePlayerHandler::StopPlaying() {
    isPlaying = false;
    if (PlayerControlInput* input = controlInput.Get()) {
        // Each input is stopped before it is disabled, and both steps are skipped when the
        // component is missing.
        input->Stop();
        input->SetEnabled(false);
    }
    if (PlayerShootInput* input = shootInput.Get()) {
        input->Stop();
        input->SetEnabled(false);
    }
    if (gameState) gameState->worldSave->Save();
}

void GamePlayerHandler::TakeDamage(int dmg) {
    if (PostProcessController* post = postProcess.Get()) post->PlayVignetteColorAnimation({1, 0, 0, 1}, 1.0f);
    // Damage of 9 gives only the red pulse; 10 is the first value that also plays the haptic.
    if (dmg > 9 && !Haptics::IsDisable) engine::HapticFeedback::Play(engine::HapticImpact::SoftImpact);
}
