#pragma once
// Who hurts whom among the crowds: damage carriers touching enemies, enemies touching allies (who
// answer with a splash), splash entities hurting every enemy in their radius on every frame they
// live, archers firing arrows, and big enemies' health reaching their scene-side gauge. Killing is
// the removal pass's.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/damage/BattleMath.h"
#include "battle/ecs/EntityComponents.h"
#include "engine/ecs/System.h"

// Enter contacts on an enemy's trigger buffer: the other's Damage is subtracted (arrows spare the
// flying chest); a projectile that triggers on any enemy is told so.
class EnemyTriggerEventSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

// Enter contacts of enemies on an ally: the enemy's zone damage hurts it.
class AllyTriggerEventSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

// A hurt melee ally strikes back with a splash; a hurt barrier flinches.
class AllyTriggerSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Strike {
        glm::vec3 position;
        float radius;
        float damage;
    };
    engine::EntityQuery* query = nullptr;
    std::vector<Strike> strikes;
    std::vector<engine::Entity> barriers;
};

// Every splash entity hurts every enemy within its radius (boundary included) on every frame it
// lives; overlapping splashes add up and the last in array order gives the damage kind.
class SplashHitSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Splash {
        glm::vec3 position;
        float radius2;
        float damage;
        DamageType type;
    };
    engine::EntityQuery* damageable = nullptr;
    engine::EntityQuery* damaging = nullptr;
    std::vector<Splash> splashes;
};

// Archers fire arrows forward and upward once per period after their phase.
class RangeAttackSystem : public engine::SystemBase {
public:
    static constexpr uint32_t kSeed = 270369u;
    XorShift32 random{kSeed};  // shared by every archer for the world's life

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Shot {
        glm::vec3 position;
        glm::vec3 direction;
        float velocity;
    };
    engine::EntityQuery* query = nullptr;
    std::vector<Shot> shots;
};

// Big enemies' health to their scene-side enemy, every frame.
class BigEnemyHealthSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};
