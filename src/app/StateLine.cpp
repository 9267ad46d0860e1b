/*
 * Builds the fight line from the live level. It answers an empty string unless play has started
 * and not ended, then joins game time, the HUD's own text and the current weapon's mode.
 */
#include "app/StateLine.h"

#include <cstdio>

#include "battle/player/GamePlayerHandler.h"
#include "engine/core/Find.h"
#include "engine/time/Time.h"
#include "flow/level/LevelController.h"
#include "presentation/screens/BattleHud.h"

namespace app {

namespace {
const char* NameOf(Weapon::Mode mode) {
    switch (mode) {
        case Weapon::Mode::Rest: return "rest";
        case Weapon::Mode::Fire: return "fire";
        case Weapon::Mode::Reload: return "reload";
    }
    return "?";
}
}  // namespace

std::string FightStateLine() {
    LevelController* level = engine::FindFirst<LevelController>();
    if (!level || !level->playerStartPlaying || level->isEnded) return {};
    // What the player reads on the HUD, then the rack's mode, which the HUD does not show.
    GamePlayerHandler* player = level->player.Get();
    // Stays "none" when the player, the rack or the current weapon is missing, so the line keeps
    // its last field.
    const char* mode = "none";
    if (PlayerWeapon* rack = player ? player->playerWeapon.Get() : nullptr)
        if (Weapon* w = rack->currentWeapon()) mode = NameOf(w->CurrentMode());
    char time[32];
    std::snprintf(time, sizeof time, "state t %.1f s ", engine::Time::GameTime());
    return time + BattleHud::StateLine() + " " + mode;
}

}  // namespace app
