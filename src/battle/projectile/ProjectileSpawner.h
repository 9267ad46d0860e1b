#pragma once
// Projectile spawners: one shot (position, rotation, direction, speed) becomes one projectile
// entity carrying the spawner's damage. Kinematic projectiles fly straight; physics projectiles
// get one impulse and fall; ray-cast shots decide their hit at once against the collision world
// and then send a purely visual projectile along the same line.
//
// Templates are converted once each and cached, so a skin's own projectile (SetProjectileTemplate)
// really reaches the entities. A template that cannot make a sound projectile (no collider, a
// radius of 0 or less, a filter that matches nothing, a lifetime of 0 or less), and a shot with a
// position, direction or speed that is not a finite number, spawn nothing, with one log line
// naming the template.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/EntitySpawner.h"
#include "engine/core/Ref.h"
#include "foundation/pool/ObjectTemplate.h"

class Projectile;
namespace CorvaneTools::SoundManager {
class SoundData;
}

// The scene-side twin of a projectile entity, for the contact pipeline.
struct HybridProjectileLink {
    engine::Ref<Projectile> linkedMono;
};

class ProjectileSpawner : public Hordekit::EntitySpawner::EntitySpawner {
public:
    bool useHybridProjectile = false;
    TemplateRef hybridTemplate;  // a Projectile
    bool usePooling = false;
    bool prewarmPooler = true;
    int prewarmCount = 1;

    float Damage = 10.0f;  // copied into every later projectile
    void SetProjectileDamage(float value);
    virtual void SetProjectileTemplate(TemplateRef projectileTemplate);
    virtual engine::Entity SpawnProjectile(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                           float velocity);
    Projectile* InstantiateHybridProjectile();

    // What the cache knows of one converted template.
    struct TemplateInfo {
        const ObjectTemplate* source = nullptr;
        std::string name;
        engine::Entity entity;
        bool valid = false;
        bool shotFaultLogged = false;
        // Read from the template's scene components.
        bool hasRaycastProjectile = false;
        bool createSplashDamage = false;
        float splashRadius = 2.0f;
        ProjectileType type = ProjectileType::CanonBall;
        TemplateRef hitFx;
        float hitImpactForce = 1.0f;
    };
    const TemplateInfo* CurrentTemplate() const;

protected:
    void OnFirstFrame() override;
    void ConvertSpawnTemplate() override;
    // A template was made current (at start or by SetProjectileTemplate).
    virtual void OnTemplateChanged(const TemplateInfo& /*info*/, bool /*atStart*/) {}
    // Validates the shot against the current template: false (logged once) spawns nothing.
    bool CanSpawn(glm::vec3 position, glm::quat rotation, glm::vec3 direction, float velocity);
    // The base projectile: the template at the pose, the damage, the twin when asked.
    engine::Entity SpawnBase(glm::vec3 position, glm::quat rotation);
    engine::Entity SpawnMoving(glm::vec3 position, glm::quat rotation, glm::vec3 direction, float velocity);

private:
    TemplateInfo& Convert(const TemplateRef& source);
    std::vector<TemplateInfo> cache;
    int current = -1;  // index in cache
};

class KinematicProjectileSpawner : public ProjectileSpawner {
public:
    engine::Entity SpawnProjectile(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                   float velocity) override;
};

class PhysicProjectileSpawner : public ProjectileSpawner {
public:
    engine::Entity SpawnProjectile(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                   float velocity) override;
};

class RaycastProjectileSpawner : public ProjectileSpawner {
public:
    static constexpr const char* kMissingRaycastProjectile =
        "you need to affect a RaycastProjectile script to porjectile prefab";

    float rayMaxDistance = 500.0f;
    bool createSplashWhenHitGround = false;
    bool createPhysicSplash = true;
    DamageType damageType = DamageType::Physic;
    TemplateRef hitFX;
    bool createGroundImpact = false;
    float groundImpactSize = 1.0f;
    bool createSlowMo = false;
    float slowMoDuration = 0.25f;
    std::shared_ptr<CorvaneTools::SoundManager::SoundData> hitSound;  // a new sound object per hit
    static constexpr float splashLifeTime = 0.03f;

    // The ray-cast data in use: the template's, or the defaults when it has none.
    struct RaycastData {
        bool createSplashDamage = false;
        float splashRadius = 2.0f;
        ProjectileType type = ProjectileType::CanonBall;
    } raycastProjectile;
    float hitImpactForce = 1.0f;  // the template's, for physics splashes

    engine::Entity SpawnProjectile(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                   float velocity) override;
    virtual void CreateSplashOnHit(glm::vec3 position, bool ignoreSplashDamage);

protected:
    void OnTemplateChanged(const TemplateInfo& info, bool atStart) override;
};

class RaycastAreaEffectSpawner : public RaycastProjectileSpawner {
public:
    float splashPersistentAreaDuration = 3.0f;
    float splashPersistentAreaDamagePerSecond = 10.0f;
    void CreateSplashOnHit(glm::vec3 position, bool ignoreSplashDamage) override;
};
