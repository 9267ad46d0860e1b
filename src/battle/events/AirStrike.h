#pragma once
// The air strike: a bomber model crosses the field on a timeline whose signals drop salvoes of
// bombs through the projectile spawner of the current strike. The hub launches it for the bombing
// weapon (its own spawner, level and skin) and for the battle bonus.
#include <vector>

#include <glm/vec3.hpp>

#include "battle/events/TimelinePlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "meta/databases/GameEnums.h"

class ProjectileSpawner;

class AirStrike : public engine::Component {
public:
    struct BombPattern {
        struct BombSalve {
            engine::Ref<engine::SceneObject> origin;  // flies with the bomber
            std::vector<glm::vec3> positions;         // offsets from origin, one bomb each
        };
        std::vector<BombSalve> salves;
    };

    engine::Ref<TimelinePlayer> animationPlayer;
    float initialVelocity = 10.0f;  // bomb speed, straight down
    std::vector<engine::Ref<engine::SceneObject>> models;  // one bomber per skin
    BombPattern patternLevel1, patternLevel2, patternLevel3, patternLevel4;
    engine::Ref<ProjectileSpawner> bombSpawner;
    int level = 0;
    static inline long long launchCount = 0;  // strikes launched in the run, for the bot and the range

    virtual void LaunchBomb(ProjectileSpawner* spawner, int strikeLevel, WeaponSkin skin);
    // Timeline signals.
    void BombSalve(int index);
    void Bomb(engine::SceneObject& origin);
    void Bomb(glm::vec3 position);
    const BombPattern& GetPatternLevel() const;
};
