#pragma once
// Contact buffers on the entities that ask for them: the other entity and Enter/Stay/Exit.
// Stands in for the physics module's buffers until they are in.
#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "engine/ecs/Entity.h"

struct TriggerEventBufferElement {
    static constexpr uint32_t kBufferInlineCapacity = 4;
    engine::Entity Entity;
    PhysicsEventState State = PhysicsEventState::Enter;
    bool _isStale = false;
};

struct CollisionEventBufferElement {
    static constexpr uint32_t kBufferInlineCapacity = 4;
    engine::Entity Entity;
    glm::vec3 Normal{0.0f};
    bool HasCollisionDetails = false;
    glm::vec3 AverageContactPointPosition{0.0f};
    float EstimatedImpulse = 0.0f;
    PhysicsEventState State = PhysicsEventState::Enter;
    bool _isStale = false;
};

struct CollisionEventsReceiverProperties {
    bool UsesCollisionDetails = false;
};
