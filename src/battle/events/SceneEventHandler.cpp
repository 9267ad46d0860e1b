/*
 * Acts as the battle's hub for things that appear briefly: effects, cut trees and bodies come from
 * pools, while splashes, arrows and chests become entities. A pool is made the first time its
 * template is asked for, and copies carry a due time in game time that OnFrame's sweep works from.
 * OnCreated must run before the methods that create or query entities, because they use the world
 * pointer unchecked. Missing templates, spawners or scene objects mostly end in a null or empty
 * result, so callers must test what they get.
 */
#include "battle/events/SceneEventHandler.h"

#include <cmath>
#include <string>

#include "battle/agents/SingleAgent.h"
#include "battle/damage/BattleMath.h"
#include "battle/environment/CutTree.h"
#include "battle/events/AirStrike.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerProtectedZone.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/spawn/CrowdSpawners.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ecs/Components.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "foundation/pool/EffectPoolers.h"
#include "foundation/timing/SlowMotion.h"
#include "foundation/utils/MathExtension.h"
#include "presentation/effects/DeadBodies.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::quat RandomYaw() {
    return glm::angleAxis(glm::radians(engine::Random::Range(0.0f, 360.0f)), kUp);
}

void Tint(engine::SceneObject& obj, glm::vec4 colour) {
    // Colours only the one renderer the lookup returns; an object without one is left as it is.
    if (engine::MeshRenderer* renderer = obj.TryGetComponentInChildren<engine::MeshRenderer>(true))
        renderer->color = colour;
}

}  // namespace

// [SECTION] Set-up and pools

void SceneEventHandler::OnCreated() {
    Singleton::OnCreated();
    // Set already here, so entities can be made before this component's own first frame.
    world = manager = &engine::World::Default();
    engine::SceneObject& root = engine::SceneObject::Create("EffectPools", Host());
    poolRoot = &root;
}

void SceneEventHandler::OnFirstFrame() {
    world = manager = &engine::World::Default();
    PrewarPoolers();
    // A player assigned beforehand is kept; the scene is searched only when the reference is
    // empty.
    if (!player.Get()) player = engine::FindFirst<GamePlayerHandler>();
}

void SceneEventHandler::OnFrame() {
    const double now = engine::Time::GameTime();
    // Must be the same clock as the due times given to Take and ReturnAt.
    for (const std::unique_ptr<TimedObjectPool>& pool : pools) pool->Sweep(now);
}

TimedObjectPool* SceneEventHandler::PoolFor(const TemplateRef& source) {
    // Matches by template identity, not by name, so two references to one template share a pool.
    for (const std::unique_ptr<TimedObjectPool>& pool : pools)
        if (pool->Source() == source.get()) return pool.get();
    return nullptr;
}

// Finds the template's pool or makes it, with its own folder object in the scene. The returned
// reference survives later growth of the list, because the vector holds pointers to the pools.
// Callers here test the template for null first.
TimedObjectPool& SceneEventHandler::Pool(const TemplateRef& source) {
    if (TimedObjectPool* pool = PoolFor(source)) return *pool;
    engine::SceneObject* root = poolRoot.Get();
    engine::SceneObject& folder =
        engine::SceneObject::Create(source ? source->Name() : "none", root ? *root : Host());
    pools.push_back(std::make_unique<TimedObjectPool>(source, folder));
    return *pools.back();
}

void SceneEventHandler::PrewarPoolers() {
    // Copies made ahead for each template below; the hit effects are not in these lists, so their
    // pools start on first use.
    constexpr int kSize = 10;
    for (const TemplateRef& t : explodedEnemiesTemplate)
        if (t) Pool(t).Prewarm(kSize);
    for (const TemplateRef& t : cutTreeTemplates)
        if (t) Pool(t).Prewarm(kSize);
    for (const TemplateRef* t : {&groundFireFX, &firedEnemyTemplate, &horseEnemyTemplate})
        if (*t) Pool(*t).Prewarm(kSize);
}

PlayerProtectedZone* SceneEventHandler::GetProtectedZone() {
    // Searched on first need, and again whenever the stored reference is empty.
    if (!ProtectedZone.Get()) ProtectedZone = engine::FindFirst<PlayerProtectedZone>();
    return ProtectedZone.Get();
}

// [SECTION] Effects

engine::SceneObject* SceneEventHandler::CreateHitFx(const TemplateRef& fx, glm::vec3 position,
                                                    glm::vec3 normal, float size) {
    if (!fx) return nullptr;
    engine::SceneObject* obj =
        Pool(fx).Take(position, LookRotation(normal), engine::Time::GameTime() + kHitFxLifetime);
    // Multiplies the scale the copy arrives with, so size 1 leaves it unchanged. This relies on
    // Take handing out copies at the template's scale; a leftover scale would be multiplied again.
    if (obj) obj->SetLocalScale(obj->LocalScale() * size);
    return obj;
}

void SceneEventHandler::CreateGroundExplosionFx(glm::vec3 hitPoint, glm::vec3 hitNormal, float effectSize,
                                                bool slowMotion) {
    // The size is halved for the effect, so 2 shows it unscaled. Size 3 still uses the big ground
    // hit at 1.5, while size 4 uses the nuke at 2.
    CreateHitFx(effectSize > 3.0f ? nukeHitFx : bigGroundHitFx, hitPoint, hitNormal, effectSize / 2.0f);
    // The order is duration, end, start: time begins at a quarter of its speed and returns to 1.
    if (slowMotion) SlowMoEffect(1.0f, 1.0f, 0.25f);
}

void SceneEventHandler::CreateBigEnemyImpact(glm::vec3 hitPoint, glm::vec3 hitNormal, float effectSize) {
    CreateHitFx(bigEnemyHitFx, hitPoint, hitNormal, effectSize);
}

void SceneEventHandler::CreateMountainExplosion(glm::vec3 position, glm::vec3 normal, float size) {
    CreateHitFx(mountaintFx, position, normal, size);
}

void SceneEventHandler::SlowMoEffect(float duration, float end, float start) {
    if (Playkit::SlowMotion* slow = Playkit::SlowMotion::INSTANCE())
        slow->AnimTimeScale(duration, end, start);
}

engine::SceneObject* SceneEventHandler::CreateGroundFireFX(glm::vec3 position, glm::vec3 normal,
                                                           float lifetime, float size) {
    const double now = engine::Time::GameTime();
    // In floats, as game time is read: 12 frames of 1/60 s are 0.2 s.
    if (float(now - timeSinceLastGroundFireSpawn) < minDelayBetweenGroundFireSpawn) return nullptr;
    if (!groundFireFX) return nullptr;
    engine::SceneObject* obj =
        Pool(groundFireFX).Take(position, LookRotation(normal), now + double(lifetime));
    if (!obj) return nullptr;
    obj->SetLocalScale(obj->LocalScale() * size);
    // Restarted only by a fire that was really made, so a failed attempt does not hold back the
    // next one. The delay is shared by all ground fires, wherever they are.
    timeSinceLastGroundFireSpawn = now;
    return obj;
}

engine::SceneObject* SceneEventHandler::CreateCutTree(int templateIndex, glm::vec3 position,
                                                      glm::quat rotation, glm::vec3 force,
                                                      glm::vec3 forceEpicenter) {
    if (templateIndex < 0 || templateIndex >= int(cutTreeTemplates.size()) ||
        !cutTreeTemplates[size_t(templateIndex)]) {
        engine::Log::Error("SceneEventHandler: no cut tree for tree index " + std::to_string(templateIndex) +
                           " (" + std::to_string(cutTreeTemplates.size()) + " templates); the tree stays");
        // Null tells PhysicBendSolverSystem not to mark the tree's entity for destruction.
        return nullptr;
    }
    engine::SceneObject* tree = Pool(cutTreeTemplates[size_t(templateIndex)])
                                    .Take(position, rotation, engine::Time::GameTime() + kCutTreeLifetime);
    // The push (the tree also jumps by half its strength) and the spin are for its scene body.
    const glm::vec3 push = (force + kUp * glm::length(force) / 2.0f) * treeExplosionForce;
    // An epicentre of exactly zero counts as not given and gets a random axis. Knock uses the axis
    // only when the push has no ground direction.
    const glm::vec3 axis = forceEpicenter == glm::vec3(0.0f)
                               ? Tinkerkit::MathExtension::RandomVector3(glm::vec3(1.0f))
                               : glm::normalize(position - forceEpicenter);
    if (tree)
        if (CutTree* falling = tree->TryGetComponent<CutTree>()) falling->Knock(push, axis);
    CreateHitFx(treeFx, position, kUp, 1.0f);
    return tree;
}

// [SECTION] Short-lived entities

engine::Entity SceneEventHandler::CreateSplashHitAt(glm::vec3 position, float radius, float damage,
                                                    DamageType type, float timeToLive) {
    engine::World& w = *world;
    // Deals no damage by itself; it only places an entity that carries the radius, damage and time
    // to live.
    return w.CreateEntity(engine::Position{position}, SplashHit{radius}, Damage{damage, type},
                          TimeToLive{timeToLive}, ForceDestroy{false});
}

engine::Entity SceneEventHandler::CreatePhysicSplashAt(glm::vec3 position, float radius, float force) {
    engine::World& w = *world;
    // PhysicSplashSolverSystem finds it by PhysicSplash and Position, and pushes again in every
    // update in which it still exists.
    return w.CreateEntity(engine::Position{position}, PhysicSplash{radius, force},
                          TimeToLive{kPhysicSplashLifetime}, ForceDestroy{false});
}

// [SECTION] Weapons and bonuses

void SceneEventHandler::CallAirStrike(ProjectileSpawner* spawner, int level, WeaponSkin skin) {
    AirStrike* strike = airstrike.Get();
    if (!strike) {
        engine::Log::Warning("SceneEventHandler: no air strike in the scene; the strike is skipped");
        return;
    }
    strike->LaunchBomb(spawner, level, skin);
}

engine::Entity SceneEventHandler::SpawnAndFireArrow(glm::vec3 position, glm::vec3 direction, float velocity) {
    ProjectileSpawner* spawner = arrowSpawner.Get();
    // The result is then a default entity, which the caller must be ready for.
    if (!spawner) return {};
    return spawner->SpawnProjectile(position, LookRotation(direction), direction, velocity);
}

engine::Entity SceneEventHandler::SpawnFlyingChest() {
    EnemySpawner* spawner = chestSpawner.Get();
    if (!spawner) return {};
    // Side and flight direction are chosen together so the chest flies back across the middle:
    // with an x offset of 20 it starts at 20 heading toward -X, or at -20 heading toward +X.
    const bool right = engine::Random::Range(0, 2) == 1;
    const glm::vec3 position(right ? chestOffset.x : -chestOffset.x, chestOffset.y, chestOffset.z);
    const glm::vec3 direction = right ? glm::vec3(-1.0f, 0.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    return spawner->Spawn(position, direction, chestSpeed);
}

void SceneEventHandler::SlowAllEnemiesAndReset(float slowCoefficient, float duration) {
    // Does not wait for the slow-down to end; the routine restores the speeds later.
    StartRoutine(SlowEnemiesAndReset(slowCoefficient, duration));
}

engine::Routine SceneEventHandler::SlowEnemiesAndReset(float slowCoefficient, float duration) {
    // A speed multiplied by 0 could not be brought back by any factor, so nothing is touched in
    // this case.
    if (slowCoefficient == 0.0f || !std::isfinite(slowCoefficient)) {
        engine::Log::Error("SceneEventHandler: slow-down coefficient " + std::to_string(slowCoefficient) +
                           " refused (its end would divide by it)");
        co_return;
    }
    // The list lives in the coroutine and so lasts through the wait. Its entities may not, which
    // is why each one is looked up again afterwards.
    const std::vector<SlowedEnemy> slowed = AffectSpeedToAllBy(slowCoefficient, true);
    co_await engine::WaitSeconds{duration};
    // Undo only what was slowed: enemies made during the window, or whose speed was set again
    // meanwhile (a batch released, a burst ended), keep the speed they were given.
    engine::World& w = *world;
    const float inverse = 1.0f / slowCoefficient;
    for (const SlowedEnemy& s : slowed) {
        MoveSpeed* speed = w.TryGet<MoveSpeed>(s.entity);
        // The exact comparison is deliberate: speedAfter is the very value that was stored, so any
        // different value means something else wrote it. A speed of 4 slowed by 0.5 is 2; if it is
        // still 2 it returns to 4, but if it was set to 6 it stays 6.
        if (speed && speed->Value == s.speedAfter) speed->Value *= inverse;
    }
}

std::vector<SceneEventHandler::SlowedEnemy> SceneEventHandler::AffectSpeedToAllBy(float coefficient,
                                                                                  bool withEffects) {
    std::vector<SlowedEnemy> slowed;
    engine::World& w = *world;
    // The seed is the same on every call, so the draws repeat in the same sequence and
    // engine::Random is not advanced by them.
    XorShift32 random{kSlowDownSeed};
    EnemySlowEffectPooler* fx = withEffects ? EnemySlowEffectPooler::Instance() : nullptr;
    std::vector<engine::Entity> bigEnemies;
    w.Query().All<EnemyTag, engine::Position, MoveSpeed>().Build().ForEach(
        [&](engine::Entity e, const EnemyTag& tag, const engine::Position& p, MoveSpeed& speed) {
            speed.Value *= coefficient;
            // Standing enemies stay at 0 and have nothing to undo.
            if (speed.Value != 0.0f) slowed.push_back({e, speed.Value});
            if (withEffects) {
                if (!tag.isBigEnemy) {
                    // Drawn before the pooler is tested, so the sequence does not depend on
                    // whether there is one. With a probability of 0.3, only draws below 0.3 show
                    // the effect.
                    const float r = random.NextFloat();
                    if (fx && fxProbabilityForMinion > r) fx->CreateInstance(p.value + smallFxOffset, 1.0f);
                } else if (fx) {
                    fx->CreateInstance(p.value + bigFxOffset, 6.0f);
                }
            }
            // Only noted here; the linked scene objects are handled after the query has finished.
            if (tag.isBigEnemy) bigEnemies.push_back(e);
        });
    // The cap keeps a speed-up from running the animation faster than normal: a coefficient of 0.5
    // gives 0.5, while 2 gives 1.
    for (engine::Entity e : bigEnemies)
        if (const HybridEnemyLink* link = w.TryGet<HybridEnemyLink>(e))
            if (SingleEnemy* enemy = link->linkedMono.Get())
                enemy->SetAnimSpeed(std::min(coefficient, 1.0f));
    return slowed;
}

// [SECTION] Dead bodies

bool SceneEventHandler::PassesGate(int count, float probability) {
    // Probability matters only for a single body: none never passes, and two or more always do.
    // With a count of 1 and a probability of 0.4, a draw below 0.4 passes.
    if (count <= 0) return false;
    if (count > 1) return true;
    return probability > engine::Random::Value();
}

engine::SceneObject* SceneEventHandler::TakeBody(const TemplateRef& source, glm::vec3 position, float radius,
                                                 glm::vec4 colour, double lifetime) {
    // A point on a sphere with its height dropped below, so bodies land anywhere from the centre
    // out to the radius. The unit vector (0.6, 0.8, 0) with radius 5 moves the body 3 along X.
    const glm::vec3 scatter = engine::Random::OnUnitSphere() * radius;
    TimedObjectPool& pool = Pool(source);
    engine::SceneObject* body = pool.Take(position + glm::vec3(scatter.x, 0.0f, scatter.z), RandomYaw());
    if (!body) return nullptr;
    if (lifetime >= 0.0) pool.ReturnAt(*body, engine::Time::GameTime() + lifetime);  // < 0: the caller's
    Tint(*body, colour);
    return body;
}

void SceneEventHandler::SpawnCrowdExplosion(glm::vec3 position, float radius, int count, bool isAlly,
                                            float probability) {
    // The gate is drawn once for the whole group, not once per body.
    if (explodedEnemiesTemplate.empty() || !PassesGate(count, probability)) return;
    for (int i = 0; i < count; ++i) {
        const TemplateRef& source =
            explodedEnemiesTemplate[size_t(engine::Random::Range(0, int(explodedEnemiesTemplate.size())))];
        // An empty slot still uses up its turn, so fewer than count bodies may appear.
        if (!source) continue;
        TakeBody(source, position, radius, isAlly ? allyCrowdExplosionColor : enemyCrowdExplosionColor,
                 kDeadBodyLifetime);
    }
}

void SceneEventHandler::SpawnCrowdInFire(glm::vec3 position, float radius, int count, float probability) {
    if (!firedEnemyTemplate || !PassesGate(count, probability)) return;
    for (int i = 0; i < count; ++i) {
        // The body's own lifetime decides its return, so it is read from the copy taken.
        engine::SceneObject* body =
            TakeBody(firedEnemyTemplate, position, radius, enemyCrowdExplosionColor, -1.0);
        if (!body) continue;
        FiredEnemy* fired = body->TryGetComponent<FiredEnemy>();
        if (fired) fired->PlayFireDeath();
        // The only return time this body gets; a copy without FiredEnemy falls back to the common
        // body lifetime.
        Pool(firedEnemyTemplate)
            .ReturnAt(*body, engine::Time::GameTime() + (fired ? fired->lifeTime : kDeadBodyLifetime));
    }
}

void SceneEventHandler::SpawnHorseDeadBody(glm::vec3 position, int count, float probability) {
    if (!horseEnemyTemplate || !PassesGate(count, probability)) return;
    for (int i = 0; i < count; ++i) {
        // Horses are not scattered: all of them start at the same ground point, with height 0, and
        // differ by their random yaw.
        engine::SceneObject* body = Pool(horseEnemyTemplate)
                                        .Take(glm::vec3(position.x, 0.0f, position.z), RandomYaw(),
                                              engine::Time::GameTime() + kDeadBodyLifetime);
        if (!body) continue;
        // The offset is added along the world axes and is not turned by the yaw.
        if (const ExplodedEnemy* exploded = body->TryGetComponent<ExplodedEnemy>())
            body->SetPosition(body->Position() + exploded->offset);
        Tint(*body, enemyCrowdExplosionColor);
    }
}
