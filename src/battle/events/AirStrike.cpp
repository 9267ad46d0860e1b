/*
 * Runs a bombing strike: LaunchBomb stores the spawner and level, shows one bomber and restarts
 * the timeline, and the salvo methods then drop bombs through that stored spawner. A new launch
 * replaces both values for later salvoes.
 */
#include "battle/events/AirStrike.h"

#include <algorithm>

#include "battle/projectile/ProjectileSpawner.h"

void AirStrike::LaunchBomb(ProjectileSpawner* spawner, int strikeLevel, WeaponSkin skin) {
    bombSpawner = spawner;
    level = strikeLevel;
    ++launchCount;
    // Any other skin shows model 0.
    const size_t shown = skin == WeaponSkin::AirBombing01 ? 1 : skin == WeaponSkin::AirBombing02 ? 2 : 0;
    for (size_t i = 0; i < models.size(); ++i)
        if (engine::SceneObject* model = models[i].Get()) model->SetActive(i == shown);
    if (TimelinePlayer* player = animationPlayer.Get()) {
        player->Stop();
        player->Play();
    }
}

const AirStrike::BombPattern& AirStrike::GetPatternLevel() const {
    switch (level) {
        case 0: return patternLevel1;
        case 1: return patternLevel2;
        case 2: return patternLevel3;
        // Levels outside 0 to 2, negative ones included, use the fourth pattern.
        default: return patternLevel4;
    }
}

void AirStrike::BombSalve(int index) {
    const BombPattern& pattern = GetPatternLevel();
    if (pattern.salves.empty()) return;
    const int last = int(pattern.salves.size()) - 1;
    // With three salvoes, index 5 uses salvo 2 and index -1 uses salvo 0; the empty test above
    // keeps last from being -1.
    const BombPattern::BombSalve& salve = pattern.salves[size_t(std::clamp(index, 0, last))];
    for (const glm::vec3& offset : salve.positions) {
        // Read again for every bomb: the origin flies on.
        engine::SceneObject* origin = salve.origin.Get();
        if (!origin) return;
        Bomb(origin->Position() + offset);
    }
}

void AirStrike::Bomb(engine::SceneObject& origin) {
    Bomb(origin.Position());
}

void AirStrike::Bomb(glm::vec3 position) {
    if (ProjectileSpawner* spawner = bombSpawner.Get())
        spawner->SpawnProjectile(position, glm::quat(1, 0, 0, 0), glm::vec3(0, -1, 0), initialVelocity);
}
