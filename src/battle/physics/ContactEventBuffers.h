#pragma once
// Contacts with a life: per entity, the bodies it touches as Enter, Stay and Exit entries, kept
// across physics steps by TriggerEventsSystem and CollisionEventsSystem (ContactEventSystems.h).
// The buffers are filled right after the physics step, so the game systems read them in the next
// frame: every contact reaction comes one frame after the step that found it.
#include <cstdint>

#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/EntityConversion.h"
#include "engine/core/Component.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/World.h"

struct TriggerEventBufferElement {
    static constexpr uint32_t kBufferInlineCapacity = 2;
    engine::Entity Entity;  // the other body of the contact
    PhysicsEventState State = PhysicsEventState::Enter;
    bool _isStale = false;  // not confirmed by the current step yet
};

struct CollisionEventBufferElement {
    static constexpr uint32_t kBufferInlineCapacity = 2;
    engine::Entity Entity;
    glm::vec3 Normal{0.0f};          // as the physics step reports it for the pair: the same for both
    bool HasCollisionDetails = false;  // this entity asked for details
    // Without details: the position of the entity owning the buffer (never a default point).
    glm::vec3 AverageContactPointPosition{0.0f};
    float EstimatedImpulse = 0.0f;
    PhysicsEventState State = PhysicsEventState::Enter;
    bool _isStale = false;
};

struct CollisionEventsReceiverProperties {
    bool UsesCollisionDetails = false;
};

// Adds an empty trigger buffer.
class TriggerEventsReceiverAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity e, engine::World& w) override { w.AddBuffer<TriggerEventBufferElement>(e); }
};

// Adds the receiver properties and an empty collision buffer.
class CollisionEventsReceiverAuthoring : public engine::Component, public IConvertToEntity {
public:
    bool UseCollisionDetails = false;
    void Convert(engine::Entity e, engine::World& w) override {
        w.Add(e, CollisionEventsReceiverProperties{UseCollisionDetails});
        w.AddBuffer<CollisionEventBufferElement>(e);
    }
};
