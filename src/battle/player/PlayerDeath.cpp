/*
 * Sets the death flag before raising anything, so a repeated call, even from an OnDeath listener,
 * does nothing.
 */
#include "battle/player/PlayerDeath.h"

#include "engine/core/Find.h"
#include "flow/level/LevelController.h"

void PlayerDeath::Die() {
    if (IsDead || !CanDie) return;
    IsDead = true;
    if (engine::CameraBrain* brain = brainCam.Get()) brain->SetEnabled(false);
    OnDeath.Invoke();
    if (LevelController* level = engine::FindFirst<LevelController>()) level->FailLevel();
}
