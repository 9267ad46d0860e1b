#pragma once
// Turns one shot into a projectile entity with the shot's damage. Until the projectile kinds
// land, a shot spawns the template at the barrel and nothing more.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/spawn/EntitySpawner.h"

class ProjectileSpawner : public Hordekit::EntitySpawner::EntitySpawner {
public:
    float Damage = 10.0f;  // copied into every later projectile
    void SetProjectileDamage(float value) { Damage = value; }
    virtual void SetProjectileTemplate(TemplateRef projectileTemplate) { spawnTemplate = std::move(projectileTemplate); }
    virtual engine::Entity SpawnProjectile(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                           float velocity) {
        (void)direction;
        (void)velocity;
        if (!spawnTemplate) return engine::Entity{};
        return SpawnOne(position, rotation);
    }
};
