#pragma once
// The battle scene's one hub between the entity world and the scene: hit and explosion effects,
// ground fire, cut trees, short-lived splash entities, arrows, the air strike, the flying chest,
// the slow-down of every enemy, and the dead bodies the death pass leaves. Main thread only.
// Instance() answers none between scenes (no copy is made on demand): every caller checks.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/events/TimedObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/World.h"
#include "engine/routine/Routine.h"
#include "foundation/core/singletons/Singleton.h"
#include "foundation/pool/ObjectTemplate.h"
#include "meta/databases/GameEnums.h"

class AirStrike;
class EnemySpawner;
class GamePlayerHandler;
class PlayerProtectedZone;
class ProjectileSpawner;

class SceneEventHandler : public CorvaneTools::Core::DesignPatterns::Singleton<SceneEventHandler> {
public:
    static constexpr const char* kFullTypeName = "SceneEventHandler";
    using Attribute = CorvaneTools::Core::DesignPatterns::SingletonAttribute;
    static constexpr Attribute kSingletonAttribute{
        CorvaneTools::Core::DesignPatterns::KeepAcrossLoadsMode::Disable,
        CorvaneTools::Core::DesignPatterns::MultipleInstanceMode::Ignore,
        CorvaneTools::Core::DesignPatterns::AutoCreateMode::Disable,
        CorvaneTools::Core::DesignPatterns::DestroyMode::Component};

    engine::World* manager = nullptr;
    engine::World* world = nullptr;
    engine::Ref<GamePlayerHandler> player;
    engine::Ref<PlayerProtectedZone> ProtectedZone;  // set by the player when it starts
    // The cached zone, looked up in the scene while the cache is empty.
    PlayerProtectedZone* GetProtectedZone();

    // Effect templates.
    TemplateRef bigGroundHitFx, bigEnemyHitFx, nukeHitFx, mountaintFx, treeFx, groundFireFX;
    float minDelayBetweenGroundFireSpawn = 0.2f;  // seconds of game time
    double timeSinceLastGroundFireSpawn = 0.0;    // game time of the last ground fire
    float treeExplosionForce = 300.0f;
    float treeExplosionTorque = 300.0f;
    std::vector<TemplateRef> cutTreeTemplates;  // by Tree.treeIndex

    // Dead bodies.
    std::vector<TemplateRef> explodedEnemiesTemplate;  // ExplodedEnemy templates
    TemplateRef firedEnemyTemplate;                    // FiredEnemy
    TemplateRef horseEnemyTemplate;                    // ExplodedEnemy
    glm::vec4 enemyCrowdExplosionColor{0.35f, 0.1f, 0.1f, 1.0f};
    glm::vec4 allyCrowdExplosionColor{0.1f, 0.2f, 0.45f, 1.0f};

    engine::Ref<AirStrike> airstrike;
    engine::Ref<ProjectileSpawner> arrowSpawner;
    engine::Ref<EnemySpawner> chestSpawner;
    glm::vec3 chestOffset{70.0f, 20.0f, 50.0f};
    float chestSpeed = 10.0f;
    glm::vec3 smallFxOffset{0.0f, 2.0f, 0.0f};
    glm::vec3 bigFxOffset{0.0f, 6.0f, 0.0f};
    float fxProbabilityForMinion = 0.1f;

    static constexpr float kHitFxLifetime = 2.0f;
    static constexpr float kDeadBodyLifetime = 5.0f;
    static constexpr float kCutTreeLifetime = 5.0f;
    static constexpr float kPhysicSplashLifetime = 0.05f;
    static constexpr uint32_t kSlowDownSeed = 2312421527u;

    void PrewarPoolers();

    engine::SceneObject* CreateHitFx(const TemplateRef& fx, glm::vec3 position, glm::vec3 normal, float size);
    void CreateGroundExplosionFx(glm::vec3 hitPoint, glm::vec3 hitNormal, float effectSize, bool slowMotion);
    void CreateBigEnemyImpact(glm::vec3 hitPoint, glm::vec3 hitNormal, float effectSize);
    void CreateMountainExplosion(glm::vec3 position, glm::vec3 normal, float size);
    void SlowMoEffect(float duration, float end, float start);

    engine::Entity CreateSplashHitAt(glm::vec3 position, float radius, float damage, DamageType type,
                                     float timeToLive);
    engine::Entity CreatePhysicSplashAt(glm::vec3 position, float radius, float force);
    // An index outside cutTreeTemplates is logged and creates nothing.
    engine::SceneObject* CreateCutTree(int templateIndex, glm::vec3 position, glm::quat rotation,
                                       glm::vec3 force, glm::vec3 forceEpicenter);
    // At most one fire per minDelayBetweenGroundFireSpawn, whoever asks; null when dropped.
    engine::SceneObject* CreateGroundFireFX(glm::vec3 position, glm::vec3 normal, float lifetime, float size);

    void CallAirStrike(ProjectileSpawner* spawner, int level, WeaponSkin skin);
    engine::Entity SpawnAndFireArrow(glm::vec3 position, glm::vec3 direction, float velocity);
    engine::Entity SpawnFlyingChest();

    // Halves (or scales by slowCoefficient) every enemy's speed for duration seconds of game time.
    // A coefficient of 0 (or not finite) is refused with a log line.
    void SlowAllEnemiesAndReset(float slowCoefficient, float duration);
    engine::Routine SlowEnemiesAndReset(float slowCoefficient, float duration);
    // Multiplies every enemy's speed by coefficient; answers the slowed entities and the speed each
    // was left with, so the end of a slow-down can undo exactly that.
    struct SlowedEnemy {
        engine::Entity entity;
        float speedAfter;
    };
    std::vector<SlowedEnemy> AffectSpeedToAllBy(float coefficient, bool withEffects);

    // Dead bodies (the death pass).
    void SpawnCrowdExplosion(glm::vec3 position, float radius, int count, bool isAlly, float probability);
    void SpawnCrowdInFire(glm::vec3 position, float radius, int count, float probability);
    void SpawnHorseDeadBody(glm::vec3 position, int count, float probability);

    // The hub's pools, for tests and benches.
    TimedObjectPool* PoolFor(const TemplateRef& source);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    TimedObjectPool& Pool(const TemplateRef& source);
    static bool PassesGate(int count, float probability);
    engine::SceneObject* TakeBody(const TemplateRef& source, glm::vec3 position, float radius, glm::vec4 colour,
                                  double lifetime);

    engine::Ref<engine::SceneObject> poolRoot;
    std::vector<std::unique_ptr<TimedObjectPool>> pools;
};
