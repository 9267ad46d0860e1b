/*
 * Turns scene templates into entity templates and fires shots from them. Convert fills a cache
 * entry per template and points current at it, and the spawn calls read that entry. Each
 * SpawnProjectile first asks CanSpawn, then builds the entity through SpawnBase, which adds damage
 * and the optional scene twin; the variants differ in the motion they add. The ray-cast variant
 * settles damage and effects before it spawns its entity. A template has to be converted, at start
 * or through SetProjectileTemplate, before any shot can pass CanSpawn.
 */
#include "battle/projectile/ProjectileSpawner.h"

#include <cmath>

#include "battle/damage/BattleMath.h"
#include "battle/damage/CollisionLayers.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/projectile/Projectile.h"
#include "battle/projectile/ProjectileAuthoring.h"
#include "battle/zone/Shield.h"
#include "engine/core/Log.h"
#include "engine/ecs/Components.h"
#include "engine/physics/CollisionWorld.h"
#include "foundation/pool/EffectPoolers.h"
#include "foundation/pool/Stockpile.h"
#include "foundation/sound/SoundData.h"

using CorvaneTools::Stockpile::Stockpile;

namespace {

// Why a converted projectile template cannot make sound projectiles; empty when it can.
std::string TemplateFault(engine::World& world, engine::Entity entity) {
    // The checks run in this order because the later ones read components of an entity that has to
    // exist.
    if (!world.Exists(entity)) return "the template did not convert";
    const engine::PhysicsCollider* collider = world.TryGet<engine::PhysicsCollider>(entity);
    if (!collider) return "the template has no collider";
    const bool box = collider->shape == engine::ColliderShape::Box;
    // A box is judged by its smallest side, so one of 1 x 0 x 1 gives size 0 and is refused. Every
    // other shape is judged by its radius.
    const float size =
        box ? std::min({collider->boxSize.x, collider->boxSize.y, collider->boxSize.z}) : collider->radius;
    // Written as a negated comparison because every comparison with NaN is false: a NaN size fails
    // here too, and isfinite adds infinity.
    if (!(size > 0.0f) || !std::isfinite(size)) return "the collider's size is 0, negative or not a number";
    if (collider->filter.belongsTo == 0 || collider->filter.collidesWith == 0)
        return "the collision filter matches nothing";
    // A template without a TimeToLive passes; only a lifetime that is present has to be above 0.
    if (const TimeToLive* ttl = world.TryGet<TimeToLive>(entity); ttl && !(ttl->Value > 0.0f))
        return "the projectile's lifetime is 0 or less";
    return {};
}

}  // namespace

// [SECTION] Templates

void ProjectileSpawner::SetProjectileDamage(float value) {
    Damage = value;
}

// Makes source the current template, converting it only the first time it is seen. Entries are
// matched by the template's address. The returned reference points into the cache vector, so a
// later conversion that grows the vector can invalidate it.
ProjectileSpawner::TemplateInfo& ProjectileSpawner::Convert(const TemplateRef& source) {
    for (size_t i = 0; i < cache.size(); ++i)
        if (cache[i].source == source.get()) {
            current = int(i);
            return cache[i];
        }
    TemplateInfo info;
    info.source = source.get();
    info.name = source ? source->Name() : std::string("(none)");
    // The callback reads the scene components during conversion and stores them in info. A
    // component the template lacks leaves the defaults of TemplateInfo, such as splash radius 2
    // and impact force 1.
    info.entity = ConvertTemplate(source, [&info](engine::SceneObject& copy) {
        if (const RaycastProjectile* r = copy.TryGetComponent<RaycastProjectile>()) {
            info.hasRaycastProjectile = true;
            info.createSplashDamage = r->createSplashDamage;
            info.splashRadius = r->splashRadius;
            info.type = r->type;
        }
        if (const ProjectileHitFx* fx = copy.TryGetComponent<ProjectileHitFx>()) info.hitFx = fx->fx;
        if (const ProjectileAuthoring* a = copy.TryGetComponent<ProjectileAuthoring>())
            info.hitImpactForce = a->hitImpactForce;
    });
    // Without a world the entry is marked invalid, so a valid current template also means there
    // was a world when it was converted.
    const std::string fault = world ? TemplateFault(*world, info.entity) : "no entity world";
    info.valid = fault.empty();
    if (!info.valid)
        engine::Log::Error(Name() + ": projectile template " + info.name + ": " + fault +
                           "; this spawner fires nothing with it");
    // A faulty template is cached as well. Choosing it again finds the entry and does not log a
    // second time, while CanSpawn refuses its shots.
    cache.push_back(std::move(info));
    current = int(cache.size()) - 1;
    return cache.back();
}

void ProjectileSpawner::ConvertSpawnTemplate() {
    // Returning here leaves current at -1, which CanSpawn reads as no template.
    if (!spawnTemplate) {
        engine::Log::Error(Name() + ": the spawner has no projectile template");
        return;
    }
    TemplateInfo& info = Convert(spawnTemplate);
    spawnEntityTemplate = info.entity;
    OnTemplateChanged(info, true);
}

void ProjectileSpawner::OnFirstFrame() {
    EntitySpawner::OnFirstFrame();
    // Prewarming matters only when twins are used and come from the pool, so all the switches and
    // the template have to be set.
    if (useHybridProjectile && usePooling && prewarmPooler && hybridTemplate)
        Stockpile::SetPoolSize(hybridTemplate, prewarmCount);
}

// Before the world exists this only stores the template. Afterwards it converts or finds the entry
// and switches at once; projectiles already spawned are not touched.
void ProjectileSpawner::SetProjectileTemplate(TemplateRef projectileTemplate) {
    spawnTemplate = std::move(projectileTemplate);
    if (!world) return;  // converted on the first frame
    // An empty template leaves current and spawnEntityTemplate as they were, so shots go on using
    // the entry converted before.
    if (!spawnTemplate) {
        engine::Log::Error(Name() + ": SetProjectileTemplate without a template; the old one stays in use");
        return;
    }
    TemplateInfo& info = Convert(spawnTemplate);
    // The entity template and current have to change together: CanSpawn validates the entry behind
    // current, while this member holds the entity to spawn from.
    spawnEntityTemplate = info.entity;
    OnTemplateChanged(info, false);
}

// The pointer leads into the cache vector, so fetch it again after a template change instead of
// keeping it.
const ProjectileSpawner::TemplateInfo* ProjectileSpawner::CurrentTemplate() const {
    return current >= 0 ? &cache[size_t(current)] : nullptr;
}

// [SECTION] Spawning

bool ProjectileSpawner::CanSpawn(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                 float velocity) {
    if (current < 0) return false;  // no template: said when it was missing
    TemplateInfo& info = cache[size_t(current)];
    if (!info.valid) return false;  // said at conversion
    const bool rotationOk = std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                            std::isfinite(rotation.z) && std::isfinite(rotation.w);
    // A direction containing NaN gives a NaN length, which fails the test for being above 0. The
    // direction need not be of unit length, and a speed of 0 or below is accepted.
    const float length = glm::length(direction);
    const char* fault = nullptr;
    if (!IsFinite(position) || !rotationOk)
        fault = "a shot position or rotation that is not a number";
    else if (!IsFinite(direction) || !(length > 0.0f))
        fault = "a shot direction that is zero or not a number";
    else if (!std::isfinite(velocity))
        fault = "a shot speed that is not a number";
    if (!fault) return true;
    // The flag sits in the cache entry, so each template reports only its first bad shot, even if
    // later shots fail for another reason.
    if (!info.shotFaultLogged) {
        info.shotFaultLogged = true;
        engine::Log::Error(Name() + ": projectile template " + info.name + ": " + fault +
                           "; such shots spawn nothing");
    }
    return false;
}

// Takes the twin from the pool or makes a fresh one, under this spawner's host object. Answers
// null without a template, when the pool gives nothing, or when the object carries no Projectile.
Projectile* ProjectileSpawner::InstantiateHybridProjectile() {
    if (!hybridTemplate) return nullptr;
    engine::SceneObject* obj =
        usePooling ? Stockpile::Instantiate(hybridTemplate, &Host()) : &hybridTemplate->Instantiate(&Host());
    if (!obj) return nullptr;
    obj->SetActive(true);
    return obj->TryGetComponent<Projectile>();
}

engine::Entity ProjectileSpawner::SpawnBase(glm::vec3 position, glm::quat rotation) {
    const engine::Entity entity = SpawnOne(position, rotation);
    if (!world || !world->Exists(entity)) return {};
    // The member Damage hides the component of the same name, hence the leading colons. The value
    // is copied, so SetProjectileDamage changes later shots only. The type is Physic here even if
    // a ray-cast spawner uses another damageType for its hits.
    world->Add(entity, ::Damage{Damage, DamageType::Physic});
    if (useHybridProjectile)
        if (Projectile* twin = InstantiateHybridProjectile()) {
            // The pose is set before Begin, so the twin starts at the shot's position and not
            // where a pooled object was last left.
            twin->Host().SetPosition(position);
            twin->Host().SetRotation(rotation);
            // The twin follows the entity's pose and goes (or back to its pool) with it.
            world->Add(entity, MonoSyncTransform{&twin->Host(), true, usePooling, {}});
            world->Add(entity, SyncTransform{});
            twin->Begin();
            world->Add(entity, HybridProjectileLink{twin});
        }
    return entity;
}

engine::Entity ProjectileSpawner::SpawnMoving(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                              float velocity) {
    const engine::Entity entity = SpawnBase(position, rotation);
    // SpawnBase answers a null entity when there is no world or nothing was spawned, so past this
    // line world can be used without another test.
    if (entity.IsNull()) return entity;
    world->Add(entity, MoveForward{direction});
    world->Add(entity, MoveSpeed{velocity});
    return entity;
}

// The base kind only validates direction and velocity; it adds no motion components. The derived
// spawners do that.
engine::Entity ProjectileSpawner::SpawnProjectile(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                                  float velocity) {
    if (!CanSpawn(position, rotation, direction, velocity)) return {};
    return SpawnBase(position, rotation);
}

engine::Entity KinematicProjectileSpawner::SpawnProjectile(glm::vec3 position, glm::quat rotation,
                                                           glm::vec3 direction, float velocity) {
    if (!CanSpawn(position, rotation, direction, velocity)) return {};
    return SpawnMoving(position, rotation, direction, velocity);
}

engine::Entity PhysicProjectileSpawner::SpawnProjectile(glm::vec3 position, glm::quat rotation,
                                                        glm::vec3 direction, float velocity) {
    if (!CanSpawn(position, rotation, direction, velocity)) return {};
    const engine::Entity entity = SpawnBase(position, rotation);
    // Speed and direction travel in one PhysicImpulse instead of the MoveForward and MoveSpeed
    // pair of the kinematic kind.
    if (!entity.IsNull()) world->Add(entity, PhysicImpulse{true, velocity, direction});
    return entity;
}

// [SECTION] Ray-cast kind

void RaycastProjectileSpawner::OnTemplateChanged(const TemplateInfo& info, bool atStart) {
    // Runs for faulty templates too, which does no harm to shots since CanSpawn refuses them
    // before these values are read.
    hitImpactForce = info.hitImpactForce;
    if (info.hasRaycastProjectile) {
        raycastProjectile = {info.createSplashDamage, info.splashRadius, info.type};
    } else {
        // The shots still hit and draw: no splash damage, radius 2, a cannon ball.
        engine::Log::Error(std::string(kMissingRaycastProjectile) + " (" + info.name + ")");
        raycastProjectile = RaycastData{};
    }
    // At start the hitFX set on the spawner is kept. A later template replaces it, but only if it
    // brings an effect of its own.
    if (!atStart && info.hitFx) hitFX = info.hitFx;
}

// Plays everything a hit causes at position. createSplashDamage gates both the area damage and the
// physics push, while ignoreSplashDamage drops the area damage alone. The effect, ground mark,
// slow motion and sound depend on their own settings.
void RaycastProjectileSpawner::CreateSplashOnHit(glm::vec3 position, bool ignoreSplashDamage) {
    SceneEventHandler* hub = SceneEventHandler::Instance();
    if (raycastProjectile.createSplashDamage && hub) {
        if (!ignoreSplashDamage)
            hub->CreateSplashHitAt(position, raycastProjectile.splashRadius, Damage, damageType,
                                   splashLifeTime);
        if (createPhysicSplash)
            hub->CreatePhysicSplashAt(position, raycastProjectile.splashRadius, hitImpactForce);
    }
    if (hitFX)
        if (engine::SceneObject* fx =
                Stockpile::Instantiate(hitFX, position, LookRotation(glm::vec3(0, 1, 0))))
            Stockpile::Destroy(fx, 2.0f);
    // The mark is put at a fixed height whatever the height of the hit: a hit at (4, 1.2, 7) marks
    // (4, 0.03, 7).
    if (createGroundImpact)
        if (GroundImpactPooler* marks = GroundImpactPooler::Instance())
            marks->CreateInstance(glm::vec3(position.x, 0.03f, position.z), LookRotation(glm::vec3(0, -1, 0)),
                                  groundImpactSize);
    if (createSlowMo && hub) hub->SlowMoEffect(slowMoDuration, 1.0f, 0.25f);
    if (hitSound) hitSound->CreateSound();
}

// Adds a lasting area to the normal hit. The fire effect appears even when splash damage is off or
// ignored; the lasting damage does not.
void RaycastAreaEffectSpawner::CreateSplashOnHit(glm::vec3 position, bool ignoreSplashDamage) {
    RaycastProjectileSpawner::CreateSplashOnHit(position, ignoreSplashDamage);
    SceneEventHandler* hub = SceneEventHandler::Instance();
    if (!hub) return;
    hub->CreateGroundFireFX(position, glm::vec3(0, 1, 0), splashPersistentAreaDuration, 1.0f);
    // The per-second figure is split into sixtieths: with the default 10, each application is
    // given about 0.167, and the area lasts 3 seconds instead of splashLifeTime.
    if (raycastProjectile.createSplashDamage && !ignoreSplashDamage)
        hub->CreateSplashHitAt(position, raycastProjectile.splashRadius,
                               splashPersistentAreaDamagePerSecond / 60.0f, damageType,
                               splashPersistentAreaDuration);
}

engine::Entity RaycastProjectileSpawner::SpawnProjectile(glm::vec3 position, glm::quat rotation,
                                                         glm::vec3 direction, float velocity) {
    if (!CanSpawn(position, rotation, direction, velocity)) return {};
    // The reach scales with the length of direction: a unit vector reaches 500 units by default,
    // one of length 2 reaches 1000.
    const glm::vec3 end = position + direction * rayMaxDistance;
    const engine::CollisionWorld* physics = world ? engine::CollisionWorld::For(*world) : nullptr;
    // The closest body on one layer, if it carries what the test looks for.
    auto cast = [&](uint32_t layer, auto has, glm::vec3& point) -> engine::Entity {
        engine::RayHit hit;
        const engine::RaycastInput ray{position, end, {CollisionLayers::Ray, layer, 0}};
        // Only the closest body on the layer is tested, with no look behind it. An enemy behind a
        // shield on the same layer is therefore missed by the first cast, and the second finds the
        // shield. Without a collision world every cast fails and the shot is only drawn.
        if (!physics || !physics->CastRay(ray, hit) || !has(hit.entity)) return {};
        point = hit.position;
        return hit.entity;
    };
    // CanSpawn has passed, so the template was converted with a world and the pointer is set.
    engine::World& w = *world;
    SceneEventHandler* hub = SceneEventHandler::Instance();
    glm::vec3 point{0.0f};
    // Enemies and shields first: a tree or the ground in between does not stop the shot.
    if (const engine::Entity enemy = cast(
            CollisionLayers::Enemy, [&](engine::Entity e) { return w.Has<EnemyTag>(e); }, point);
        !enemy.IsNull()) {
        // An enemy without Health still shows the hit. The value is not clamped: 5 health less 10
        // damage leaves -5.
        if (Health* health = w.TryGet<Health>(enemy)) {
            health->Value -= Damage;
            health->lastDamageType = damageType;
        }
        if (EnemyHitPooler* hits = EnemyHitPooler::Instance()) hits->CreateInstance(point);
        // The cast has already checked for EnemyTag, so Get finds it. A big enemy gets a damage
        // number, and the splash at its position carries no area damage.
        const bool big = w.Get<EnemyTag>(enemy).isBigEnemy;
        if (big)
            if (HitDamageNumberPooler* numbers = HitDamageNumberPooler::Instance())
                numbers->CreateInstance(point, Damage, std::nullopt);
        CreateSplashOnHit(point, big);
    } else if (const engine::Entity shield = cast(
                   CollisionLayers::Enemy, [&](engine::Entity e) { return w.Has<ShieldTag>(e); }, point);
               !shield.IsNull()) {
        // A shield whose scene object is gone is skipped; the rest of the hit still shows.
        const MonoSyncRef* link = w.TryGet<MonoSyncRef>(shield);
        engine::SceneObject* obj = link ? link->target.Get() : nullptr;
        if (Shield* s = obj ? obj->TryGetComponent<Shield>() : nullptr) s->BeenHit();
        if (BlockedDamageTextPooler* text = BlockedDamageTextPooler::Instance())
            text->CreateInstance(point, 1.5f);
        // Bullets and arrows show the small shield impact; other types use the big impact from the
        // scene hub, if there is one. Both face back along the shot.
        if (raycastProjectile.type == ProjectileType::Bullet ||
            raycastProjectile.type == ProjectileType::Arrow) {
            if (SmallShieldImpactPooler* impact = SmallShieldImpactPooler::Instance())
                impact->CreateInstance(point, LookRotation(-direction));
        } else if (hub) {
            hub->CreateBigEnemyImpact(point, -direction, 1.0f);
        }
        CreateSplashOnHit(point, false);
    } else if (!cast(
                    CollisionLayers::Environment, [&](engine::Entity e) { return w.Has<Tree>(e); }, point)
                    .IsNull()) {
        // A tree always sets off the splash, unlike other environment bodies, which need
        // createSplashWhenHitGround.
        CreateSplashOnHit(point, false);
    } else if (!cast(
                    CollisionLayers::Environment, [&](engine::Entity e) { return w.Has<EnvironmentTag>(e); },
                    point)
                    .IsNull()) {
        // With the switch off, its default, a ground hit leaves no effect or splash, only the
        // flying projectile.
        if (createSplashWhenHitGround) CreateSplashOnHit(point, false);
    }
    // The damage is dealt: what flies now is for the eye.
    return SpawnMoving(position, rotation, direction, velocity);
}
