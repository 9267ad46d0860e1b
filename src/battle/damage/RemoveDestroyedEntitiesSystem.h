#pragma once
// Start of frame: ends the life of every entity. Pass 1 destroys the entities marked
// ForceDestroy.mustDestroy, silently (no kill, no body). Pass 2 kills those whose Health is at or
// below 0: a dead body by body type and last damage kind, the hit effect, a kill for enemies that
// are not the flying chest, and the linked scene-side agent's death. Both passes see the world as
// it was when the update began; the destructions play back right after it.
#include <vector>

#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "engine/ecs/System.h"

class EnemyHitPooler;

class RemoveDestroyedEntitiesSystem : public engine::SystemBase {
public:
    static constexpr engine::SystemGroup kGroup = engine::SystemGroup::Initialization;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Death {
        engine::Entity entity;
        glm::vec3 position;
        DamageType lastDamageType;
        bool hasCrowdMember;
        CrowdMember crowdMember;
        bool countsAsKill;  // an enemy, not the flying chest
        bool linked;        // carries a link to a scene-side agent
    };
    void Kill(const Death& death, EnemyHitPooler* hits);

    engine::EntityQuery* marked = nullptr;  // ForceDestroy + position
    engine::EntityQuery* living = nullptr;  // Health + position
    std::vector<engine::Entity> removals;   // kept between frames: no allocation once warm
    std::vector<Death> deaths;
};
