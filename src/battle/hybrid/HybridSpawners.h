#pragma once
// Wave spawners whose every spawn is a linked pair: the entity from the template and a copy of the
// template's agent object, following it. A template without its hybrid authoring, or whose agent
// object lacks its agent, is named in one error and spawns bare entities; the game goes on.
#include <string>

#include "battle/spawn/CrowdSpawners.h"
#include "foundation/pool/ObjectTemplate.h"

class SingleEnemy;
class SingleAlly;

// What a hybrid spawner learnt from its template's authoring at conversion.
struct HybridAgentSource {
    TemplateRef agentTemplate;
    bool authored = false;        // the template carried the authoring
    bool agentMissing = false;    // a copy of agentTemplate had no agent (logged once)
    engine::SceneObject* Make(engine::SceneObject& parent, glm::vec3 position, glm::quat rotation) const;
};

class HybridEnemySpawner : public EnemySpawner {
public:
    bool destroyLinkecMonoWhenEntityIs = false;
    bool isChest = false;

    using EnemySpawner::SpawnOne;
    engine::Entity SpawnOne(glm::vec3 position, glm::vec3 direction) override;

protected:
    void ConvertSpawnTemplate() override;

private:
    HybridAgentSource source;
    int hp = 1;
    int zoneDamage = 1;
};

class HybridAllySpawner : public AllySpawner {
public:
    bool destroyLinkecMonoWhenEntityIs = false;

    using AllySpawner::SpawnOne;
    engine::Entity SpawnOne(glm::vec3 position, glm::vec3 direction) override;

protected:
    void ConvertSpawnTemplate() override;

private:
    HybridAgentSource source;
    float hitDamage = 0.0f;
    float attackRadius = 0.0f;
    float speed = 0.0f;
};
