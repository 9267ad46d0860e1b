#include "app/StateLine.h"

#include <cstdio>

#include "battle/player/GamePlayerHandler.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "engine/core/Find.h"
#include "engine/time/Time.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"

namespace app {

namespace {
const char* NameOf(WeaponType type) {
    for (const auto& entry : EnumNames(WeaponType{}))
        if (entry.value == type) return entry.name;
    return "?";
}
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
    GamePlayerHandler* player = level->player.Get();
    const int health = player && player->gameState ? player->gameState->worldSave->health.health : 0;
    const WaveSequencePlayer* waves = level->wavePlayer.Get();
    const double timer = waves ? waves->gameTimer : 0.0;
    std::string weapon = "none";
    if (PlayerWeapon* rack = player ? player->playerWeapon.Get() : nullptr)
        if (Weapon* w = rack->currentWeapon()) {
            char text[96];
            std::snprintf(text, sizeof text, "%s magazine %d/%d %s", NameOf(w->GetWeaponType()), w->magazineCount(),
                          w->MagazineSize(), NameOf(w->CurrentMode()));
            weapon = text;
        }
    char line[224];
    std::snprintf(line, sizeof line, "state t %.1f s health %d timer %.1f s kills %d weapon %s",
                  engine::Time::GameTime(), health, timer, EnemyCrowdChecker::EnemyKilled, weapon.c_str());
    return line;
}

}  // namespace app
