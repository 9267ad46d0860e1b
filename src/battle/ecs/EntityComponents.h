#pragma once
// The battle's entity components: plain values copied by value, fields in declaration order.
// bool is one byte, int 32 bits, enumerations are stored as 32-bit integers, float3 is glm::vec3,
// quaternion glm::quat (x, y, z, w in memory). Components without fields are tags.
// Position, rotation and scale are the engine's own (engine::Position, engine::Rotation, engine::Scale).
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// -- enumerations --

enum class EnvironmentObstacle : int32_t { Ground = 0, Mountains = 1 };

// The ally authoring's and the projectile authoring's kinds; those authorings alias them.
enum class AllyType : int32_t { Archer = 0, Knight = 1, Giant = 2, Barrier = 3 };
enum class ProjectileType : int32_t { CanonBall = 0, Bullet = 1, Nuke = 2, Arrow = 3, Fire = 4, Grenade = 5 };

enum class PhysicsEventState : int32_t { Enter = 0, Stay = 1, Exit = 2 };

// -- life and damage --

struct Damage {
    enum class DamageType : int32_t { Physic = 0, Fire = 1 };
    float Value = 0.0f;
    DamageType Type = DamageType::Physic;
};
using DamageType = Damage::DamageType;

struct Health {
    float Value = 0.0f;  // <= 0 kills at the next removal pass
    DamageType lastDamageType = DamageType::Physic;
};

struct ForceDestroy {
    bool mustDestroy = false;  // true: the removal pass destroys the entity
};

struct TimeToLive {
    float Value = 0.0f;  // seconds left; keeps counting below zero until the entity is removed
};

struct Damageable {
    bool Value = false;  // marker only
};

struct DamageTarget {
    bool damagedThisFrame = false;
    float damageTaken = 0.0f;
};

// -- movement --

struct MoveSpeed {
    float Value = 0.0f;  // units per second along MoveForward
};

struct MoveForward {
    glm::vec3 forwardDirection{0.0f};  // unit length as written
};

struct OrientToward {
    glm::vec3 direction{0.0f};  // not normalised by the reader
};

struct SinusoidDirection {
    float amplitude = 0.0f;
    float period = 0.0f;  // seconds
};

struct SpawnGroup {
    int32_t spawner = 0;     // always 0
    int32_t spawnGroup = 0;  // the spawn batch index
};

struct PhysicImpulse {
    bool shouldApply = false;
    float force = 0.0f;
    glm::vec3 direction{0.0f};
};

// -- identity and tags --

struct EnemyTag {
    bool isBigEnemy = false;
    bool isChest = false;
};

struct ChestTag {};

struct AllyTag {
    AllyType type = AllyType::Archer;
};

struct BarrierTag {};

struct CrowdMember {
    enum class EnemyBodyType : int32_t { Footman = 0, Horseman = 1 };
    EnemyBodyType type = EnemyBodyType::Footman;
    bool isAlly = false;
};

struct EnvironmentTag {
    EnvironmentObstacle type = EnvironmentObstacle::Ground;
};

struct ShieldTag {
    bool hitThisFrame = false;
};

struct ProjectileTag {
    int32_t id = 0;
};

struct AllyProjectileTag {};
struct ProjectileStopperTag {};
struct ProjectileUpdateTag {};
struct SyncEntity {};
struct SyncTransform {};

struct ProtectedZone {
    int32_t damageTaken = 0;  // collected this frame
};

struct ProtectedPreZone {};

struct EnemyPreZone {
    bool hasHitPreZone = false;
};

struct EnemyZoneDamage {
    int32_t damage = 0;
    bool destroyOnHitZone = false;
    bool hasHit = false;
    glm::vec3 hitZonePosition{0.0f};
};

// -- attacks --

struct AllyMeleeAttack {
    float attackDamage = 0.0f;
    float attackRadius = 0.0f;
    bool createCrowdExplosion = false;
    bool createSplash = false;
    float splashRadius = 0.0f;
    AllyType attackSource = AllyType::Archer;
};

struct RangeAttack {
    float attackDamage = 0.0f;
    float attackRadius = 0.0f;
    bool createCrowdExplosion = false;
    bool createSplash = false;
    float splashRadius = 0.0f;
    float phase = 0.0f;
    float frequency = 0.0f;
    float angle = 0.0f;
    float angleVariance = 0.0f;
    float velocity = 0.0f;
    float velocityVariance = 0.0f;
    glm::vec3 shootOriginOffset{0.0f};
    float lifeTime = 0.0f;
    float shootTimer = 0.0f;
    AllyType attackSource = AllyType::Archer;
};

// -- projectiles --

struct HitObstacleData {
    EnvironmentTag environmentHit{};
    glm::vec3 obstaclePosition{0.0f};
    glm::quat obstacleRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ProjectileHit {
    bool createCrowdExplosion = false;
    bool createMountainsExplosion = false;
    bool destroyOnGroundCollision = false;
    bool destroyOnBigEnemyCollision = false;
    bool explodeOnGroundImpact = false;
    bool createSplash = false;
    bool createSplashAtGroundImpact = false;
    float splashRadius = 0.0f;
    float explosionFxSize = 0.0f;
    float groundImpactFxSize = 0.0f;
    bool createSlowmo = false;
    float hitImpactForce = 0.0f;
    bool triggerAnyEnemy = false;
    ProjectileType projectileType = ProjectileType::CanonBall;
    HitObstacleData obstacleHitData{};
    bool hitObstacleThisFrame = false;
    int32_t hitObstacleCount = 0;
    bool hitAnyEnemyThisFrame = false;
    bool hitBigEnemyThisFrame = false;
    bool makeItExplode = false;
    bool hitShieldThisFrame = false;
    glm::vec3 hitPoint{0.0f};
    glm::vec3 hitNormal{0.0f};
};

struct ExploseOnExpire {
    float lifeTime = 0.0f;  // seconds until the projectile explodes by itself
};

// -- splash and environment --

struct SplashHit {
    float radius = 0.0f;
};

struct PhysicSplash {
    float radius = 0.0f;
    float force = 0.0f;
};

struct PhysicBend {
    bool isAffectedByForceThisFrame = false;
    glm::vec3 force{0.0f};
    glm::vec3 forceEpicenter{0.0f};
};

struct Tree {
    int32_t treeIndex = 0;
    bool isHitThisFrame = false;
    glm::vec3 hitPosition{0.0f};
    float hitForce = 0.0f;
};
