/*
 * Turns a converted template into an entity paired with a scene object. OnConvert makes or adopts
 * the object, ties its transform to the entity, then lets the subclass add its gameplay
 * components. The enemy, ally and barrier versions differ in that last step, and only the barrier
 * also links its agent here; for the other two the spawners do it on each spawn.
 */
#include "battle/hybrid/HybridAuthoring.h"

#include "battle/ecs/CoreSystems.h"
#include "battle/hybrid/HybridLinks.h"
#include "engine/core/Log.h"

namespace Hordekit::EntitySpawner {

void HybridSpawnAuthoringBase::SyncTransformWithEntity(engine::SceneObject& t, engine::Entity e, engine::World& m,
                                                       bool destroyWhenEntityIsDestroyed, bool usePooling) {
    m.Add(e, SyncTransform{});
    m.Add(e, MonoSyncTransform{&t, destroyWhenEntityIsDestroyed, usePooling, {}});
}

void HybridSpawnAuthoringBase::SyncEntityWithTransform(engine::Entity e, engine::SceneObject& t, engine::World& m) {
    m.Add(e, SyncEntity{});
    m.Add(e, MonoSyncRef{&t});
}

engine::SceneObject* HybridSpawnAuthoringBase::CreateHybridLinkedObject(engine::SceneObject* parent,
                                                                        glm::vec3 position, glm::quat rotation) {
    if (!template_) {
        engine::Log::Error(Host().Name() + ": hybrid authoring has no agent template; no linked object made");
        return nullptr;
    }
    engine::SceneObject& copy = template_->Instantiate(parent);
    copy.SetPositionAndRotation(position, rotation);
    copy.SetActive(true);
    linkedMono = &copy;
    return &copy;
}

void HybridSpawnAuthoringBase::OnConvert(engine::Entity entity, engine::World& manager) {
    // A created copy replaces whatever linkedMono held. Without an agent template nothing is made,
    // and an object set in the scene stays in linkedMono and is the one linked below.
    if (createTemplateAtStart)
        CreateHybridLinkedObject(Host().Parent(), Host().Position(), Host().Rotation());
    // With both flags false the object outlives its entity: MonoSyncTransform::Remove destroys
    // nothing and raises OnLinkedEntityDestroyed if it has subscribers.
    if (engine::SceneObject* linked = linkedMono.Get())
        SyncTransformWithEntity(*linked, entity, manager, false, false);
    // Runs last because linkedMono must be settled by now: BarrierAuthoring finds its agent
    // through it.
    AddHybridComponents(entity, manager);
}

}  // namespace Hordekit::EntitySpawner

void HybridEnemyAuthoring::AddHybridComponents(engine::Entity entity, engine::World& manager) {
    manager.Add(entity, EnemyTag{!isCrowdMember, false});
    manager.Add(entity, Damageable{});
    manager.Add(entity, MoveForward{glm::vec3(0.0f)});
    if (reactToPrezone) manager.Add(entity, EnemyPreZone{});
    if (isCrowdMember) manager.Add(entity, CrowdMember{CrowdMember::EnemyBodyType::Footman, false});
    manager.Add(entity, MoveSpeed{speed});
    manager.Add(entity, TimeToLive{lifeTime});
    manager.Add(entity, Health{static_cast<float>(hp), DamageType::Physic});
    manager.Add(entity, EnemyZoneDamage{zoneDamage, destroyOnHitZone, false, glm::vec3(0.0f)});
}

void HybridAllyAuthoring::AddHybridComponents(engine::Entity entity, engine::World& manager) {
    manager.Add(entity, Damageable{});
    manager.Add(entity, MoveForward{glm::vec3(0.0f)});
    manager.Add(entity, OrientToward{GlobalEcsSettings::defaultAllyDirection});
    manager.Add(entity, MoveSpeed{speed});
    manager.Add(entity, TimeToLive{lifeTime});
    manager.Add(entity, Health{static_cast<float>(hp), DamageType::Physic});
    // Only the contact damage goes on the entity. hitDamage and attackRadius stay on the
    // authoring, where HybridAllySpawner reads them to set up each agent.
    manager.Add(entity, Damage{enterDamage, DamageType::Physic});
    manager.Add(entity, DamageTarget{});
    manager.Add(entity, AllyTag{type});
}

void BarrierAuthoring::AddHybridComponents(engine::Entity entity, engine::World& manager) {
    manager.Add(entity, Damageable{});
    manager.Add(entity, Health{hp, DamageType::Physic});
    manager.Add(entity, Damage{damage, damageType});
    manager.Add(entity, DamageTarget{});
    manager.Add(entity, AllyTag{type});
    // Null both when there is no linked object and when the object lacks a BarrierAlly; the log
    // line tells the two apart.
    BarrierAlly* agent = LinkedAgent();
    if (!agent) {
        engine::SceneObject* linked = linkedMono.Get();
        engine::Log::Error("Barrier " + Host().Name() + ": " +
                           (linked ? "its object " + linked->Name() + " has no BarrierAlly"
                                   : std::string("no linked object")) +
                           "; the wall stands without its agent");
    }
    // Added even when the agent is null, so whoever reads this link must check linkedMono first.
    manager.Add(entity, HybridBarrierAllyLink{{agent}});
}
