#pragma once
// Templates whose entity carries a scene agent: the entity runs with the crowd systems while the
// agent's object plays the model. The authorings convert with their template (spawn authorings)
// and can create or adopt the linked object.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/agents/SingleAlly.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/EntitySpawner.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundation/pool/ObjectTemplate.h"

namespace Hordekit::EntitySpawner {

// What every hybrid authoring shares, whatever its agent type.
class HybridSpawnAuthoringBase : public SpawnAuthoring {
public:
    bool createTemplateAtStart = false;
    TemplateRef template_;                           // the scene agent's object template
    engine::Ref<engine::SceneObject> linkedMono;     // created at conversion or set in the scene

    // The object follows the entity.
    static void SyncTransformWithEntity(engine::SceneObject& t, engine::Entity e, engine::World& m,
                                        bool destroyWhenEntityIsDestroyed, bool usePooling);
    // The entity follows the object.
    static void SyncEntityWithTransform(engine::Entity e, engine::SceneObject& t, engine::World& m);

    // A copy of the agent's template under parent at the pose, kept as linkedMono; null (logged)
    // without a template.
    engine::SceneObject* CreateHybridLinkedObject(engine::SceneObject* parent, glm::vec3 position,
                                                  glm::quat rotation);

protected:
    void OnConvert(engine::Entity entity, engine::World& manager) final;
    virtual void AddHybridComponents(engine::Entity entity, engine::World& manager) = 0;
};

template <class T>
class HybridSpawnAuthoring : public HybridSpawnAuthoringBase {
public:
    using Agent = T;
    // The agent on the linked object, or null.
    T* LinkedAgent() const {
        engine::SceneObject* o = linkedMono.Get();
        return o ? o->TryGetComponent<T>() : nullptr;
    }
};

}  // namespace Hordekit::EntitySpawner

class HybridEnemyAuthoring : public Hordekit::EntitySpawner::HybridSpawnAuthoring<SingleEnemy> {
public:
    float speed = 3.0f;
    float lifeTime = 20.0f;  // seconds before the entity is forced out
    int hp = 1;
    bool destroyOnHitZone = true;
    int zoneDamage = 1;
    bool reactToPrezone = true;
    bool isCrowdMember = false;

protected:
    void AddHybridComponents(engine::Entity entity, engine::World& manager) override;
};

class HybridAllyAuthoring : public Hordekit::EntitySpawner::HybridSpawnAuthoring<SingleAlly> {
public:
    float speed = 3.0f;
    float lifeTime = 20.0f;
    int hp = 100;
    float hitDamage = 50.0f;   // the agent's own blow
    float enterDamage = 10.0f; // what its entity deals on contact
    float attackRadius = 3.0f;
    AllyType type = AllyType::Archer;

protected:
    void AddHybridComponents(engine::Entity entity, engine::World& manager) override;
};

class GiantAuthoring : public HybridAllyAuthoring {};

// Barriers are converted where they stand and have no lifetime.
class BarrierAuthoring : public Hordekit::EntitySpawner::HybridSpawnAuthoring<BarrierAlly> {
public:
    float damage = 10.0f;
    DamageType damageType = DamageType::Physic;
    float hp = 100.0f;
    AllyType type = AllyType::Barrier;

protected:
    void AddHybridComponents(engine::Entity entity, engine::World& manager) override;
};

class BarrierTagAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity entity, engine::World& world) override { world.Add(entity, BarrierTag{}); }
};
