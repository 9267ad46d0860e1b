/*
 * Spawns entities that each bring their own scene agent. ConvertSpawnTemplate runs first and keeps
 * the agent template and the stats read from the authoring. Each SpawnOne then lets the base
 * spawner make the entity, copies the agent object, ties it to the entity and sets the agent up.
 * If the agent part fails, the bare entity is still returned.
 */
#include "battle/hybrid/HybridSpawners.h"

#include "battle/agents/SingleAlly.h"
#include "battle/hybrid/HybridAuthoring.h"
#include "battle/hybrid/HybridLinks.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/World.h"

namespace {

using Hordekit::EntitySpawner::HybridSpawnAuthoringBase;

// Converts the spawner's template and reads its authoring of type A through read; logs a
// template without one.
template <class A, class Read>
engine::Entity ConvertHybrid(const std::string& spawner, const TemplateRef& spawnTemplate, HybridAgentSource& source,
                             Read read, const std::function<engine::Entity(const std::function<void(engine::SceneObject&)>&)>& convert) {
    // Clears what an earlier conversion learnt, agentMissing included, so a new template gets a
    // fresh try and its own error.
    source = {};
    // The authoring is read inside the callback, while the template's copy is at hand; later
    // spawns use only what source and read kept from it.
    const engine::Entity entity = convert([&](engine::SceneObject& copy) {
        if (const A* authoring = copy.TryGetComponent<A>()) {
            source.authored = true;
            source.agentTemplate = authoring->template_;
            read(*authoring);
        }
    });
    if (!spawnTemplate) return entity;
    // The two errors are exclusive: no authoring at all, or an authoring whose template_ is empty.
    // Either way agentTemplate stays empty and LinkAgent makes nothing.
    if (!source.authored)
        engine::Log::Error(spawner + ": template '" + spawnTemplate->Name() + "' has no hybrid authoring; its " +
                           "spawns have no scene agent");
    else if (!source.agentTemplate)
        engine::Log::Error(spawner + ": template '" + spawnTemplate->Name() + "' names no agent template; its " +
                           "spawns have no scene agent");
    return entity;
}

// A live copy of the agent template linked to entity, or null when there is none to make.
template <class T>
T* LinkAgent(HybridAgentSource& source, const std::string& spawner, engine::SceneObject& parent, glm::vec3 position,
             glm::quat rotation, engine::Entity entity, engine::World& world, bool destroyWithEntity) {
    // agentMissing latches after the first failure, so later spawns neither build a useless copy
    // nor repeat the error.
    if (!source.agentTemplate || source.agentMissing) return nullptr;
    engine::SceneObject* object = source.Make(parent, position, rotation);
    T* agent = object ? object->TryGetComponent<T>() : nullptr;
    if (!agent) {
        source.agentMissing = true;
        engine::Log::Error(spawner + ": agent template '" + source.agentTemplate->Name() +
                           "' has no agent component; its spawns have no scene agent");
        // The copy is already active in the scene and no entity follows it yet, so it has to be
        // removed here.
        if (object) engine::Destroy(*object);
        return nullptr;
    }
    // Pooling is off because Make instantiates the object directly; when destroyWithEntity is set,
    // the object is destroyed outright with its entity.
    HybridSpawnAuthoringBase::SyncTransformWithEntity(*object, entity, world, destroyWithEntity, false);
    return agent;
}

}  // namespace

engine::SceneObject* HybridAgentSource::Make(engine::SceneObject& parent, glm::vec3 position,
                                             glm::quat rotation) const {
    if (!agentTemplate) return nullptr;
    engine::SceneObject& copy = agentTemplate->Instantiate(&parent);
    copy.SetPositionAndRotation(position, rotation);
    copy.SetActive(true);
    return &copy;
}

// [SECTION] HybridEnemySpawner

void HybridEnemySpawner::ConvertSpawnTemplate() {
    if (!spawnTemplate) {
        EnemySpawner::ConvertSpawnTemplate();  // logs the missing template
        return;
    }
    spawnEntityTemplate = ConvertHybrid<HybridEnemyAuthoring>(
        Name(), spawnTemplate, source,
        [this](const HybridEnemyAuthoring& a) {
            // Kept as the spawner's own values, since each spawn hands them to a new agent through
            // Setup.
            hp = a.hp;
            zoneDamage = a.zoneDamage;
        },
        [this](const auto& inspect) { return ConvertTemplate(spawnTemplate, inspect); });
}

engine::Entity HybridEnemySpawner::SpawnOne(glm::vec3 position, glm::vec3 direction) {
    const engine::Entity entity = EnemySpawner::SpawnOne(position, direction);
    // The base spawner may give back an entity that does not exist; linking an agent to it would
    // leave an object following nothing.
    if (!world || !world->Exists(entity)) return entity;
    SingleEnemy* agent = LinkAgent<SingleEnemy>(source, Name(), Host(), position, mainOrientation, entity, *world,
                                                destroyLinkecMonoWhenEntityIs);
    if (!agent) return entity;
    agent->Setup(hp, zoneDamage, spawnKeyNext);
    // Cleared only once an agent has received it: a spawn that got no agent leaves the flag set
    // for the next one.
    spawnKeyNext = false;
    world->Add(entity, HybridEnemyLink{{agent}});
    // The tag carries the template's value, so the spawner's isChest overwrites it for each linked
    // spawn, false as well as true.
    if (EnemyTag* tag = world->TryGet<EnemyTag>(entity)) tag->isChest = isChest;
    return entity;
}

// [SECTION] HybridAllySpawner

void HybridAllySpawner::ConvertSpawnTemplate() {
    if (!spawnTemplate) {
        AllySpawner::ConvertSpawnTemplate();
        return;
    }
    spawnEntityTemplate = ConvertHybrid<HybridAllyAuthoring>(
        Name(), spawnTemplate, source,
        [this](const HybridAllyAuthoring& a) {
            hitDamage = a.hitDamage;
            attackRadius = a.attackRadius;
            speed = a.speed;
        },
        [this](const auto& inspect) { return ConvertTemplate(spawnTemplate, inspect); });
}

engine::Entity HybridAllySpawner::SpawnOne(glm::vec3 position, glm::vec3 direction) {
    const engine::Entity entity = AllySpawner::SpawnOne(position, direction);
    if (!world || !world->Exists(entity)) return entity;
    SingleAlly* agent = LinkAgent<SingleAlly>(source, Name(), Host(), position, mainOrientation, entity, *world,
                                              destroyLinkecMonoWhenEntityIs);
    if (!agent) return entity;
    world->Add(entity, HybridAllyLink{{agent}});
    // Unlike the enemy's Setup, this one also receives the entity, which already holds its
    // HybridAllyLink by then.
    agent->Setup(entity, hitDamage, attackRadius, speed);
    return entity;
}
