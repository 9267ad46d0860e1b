#pragma once
// The per-world set of enemy spawners, one per enemy kind; a kind the world never uses may be
// left empty.
#include "battle/spawn/CrowdSpawners.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpawnerGroup : public engine::Component {
public:
    engine::Ref<EnemySpawner> basicSpawner;
    engine::Ref<EnemySpawner> mediumSpawner;
    engine::Ref<EnemySpawner> halfBossSpawner;
    engine::Ref<EnemySpawner> bossSpawner;
    engine::Ref<EnemySpawner> kamikazeSpawner;
    engine::Ref<EnemySpawner> flyingSpawner;
    engine::Ref<EnemySpawner> horsemanSpawner;
    engine::Ref<EnemySpawner> shieldmanSpawner;
    engine::Ref<EnemySpawner> catapultSpawner;

    engine::Ref<EnemySpawner>& SlotFor(EnemyType type) {
        switch (type) {
            case EnemyType::Medium:
                return mediumSpawner;
            case EnemyType::HalfBoss:
                return halfBossSpawner;
            case EnemyType::Boss:
                return bossSpawner;
            case EnemyType::Kamikaze:
                return kamikazeSpawner;
            case EnemyType::Flying:
                return flyingSpawner;
            case EnemyType::Horseman:
                return horsemanSpawner;
            case EnemyType::Shieldman:
                return shieldmanSpawner;
            case EnemyType::Catapult:
                return catapultSpawner;
            default:
                return basicSpawner;
        }
    }
    // True while one of the group's spawners is still spreading a batch.
    bool AnySpawning() {
        for (int t = 0; t < kEnemyTypeCount; ++t)
            if (EnemySpawner* s = SlotFor(static_cast<EnemyType>(t)).Get(); s && s->isSpawningABatch)
                return true;
        return false;
    }
};
