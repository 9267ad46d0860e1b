/*
 * Turns the physics step's momentary events into lasting contact entries by a mark, confirm and
 * age cycle. The trigger and collision systems share the marking, ageing and lookup templates and
 * differ in the data that an entry carries. An entry's stale flag links the passes: marking sets
 * it, a matching event clears it, and ageing acts on whatever is still set, so the three calls
 * must stay in this order within one update.
 */
#include "battle/physics/ContactEventSystems.h"

#include "battle/physics/ContactEventBuffers.h"
#include "engine/ecs/Components.h"
#include "engine/physics/CollisionWorld.h"

namespace {

// Chunks can be handled in parallel because each job writes only to the buffers of its own chunk.
template <class E>
void MarkStale(engine::EntityQuery& query, engine::JobMode mode) {
    engine::ParallelForChunks(
        query,
        [](const engine::ChunkView& chunk) {
            engine::BufferAccessor<E> buffers = chunk.GetBuffers<E>();
            for (uint32_t i = 0; i < chunk.Count(); ++i)
                for (E& entry : buffers[i]) entry._isStale = true;
        },
        mode);
}

// Stale entries turn Exit; stale Exit entries go. Last to first, so removal keeps the order.
template <class E>
void AgeEntries(engine::EntityQuery& query, engine::JobMode mode) {
    engine::ParallelForChunks(
        query,
        [](const engine::ChunkView& chunk) {
            engine::BufferAccessor<E> buffers = chunk.GetBuffers<E>();
            for (uint32_t i = 0; i < chunk.Count(); ++i) {
                engine::DynamicBuffer<E> buffer = buffers[i];
                // The unsigned counter is tested before it is lowered, so an empty buffer skips
                // the loop and a length of 3 visits 2, 1, 0.
                for (uint32_t k = buffer.Length(); k-- > 0;) {
                    if (!buffer[k]._isStale) continue;
                    // An unconfirmed contact therefore shows Exit for one update before it goes. A
                    // body touched in steps 1 and 2 only reads Enter, Stay, Exit, and its entry is
                    // removed in step 4.
                    if (buffer[k].State == PhysicsEventState::Exit)
                        buffer.RemoveAt(k);
                    else
                        buffer[k].State = PhysicsEventState::Exit;
                }
            }
        },
        mode);
}

// The first entry for `other`, or nullptr.
template <class E>
E* FindEntry(engine::DynamicBuffer<E> buffer, engine::Entity other) {
    // The result points into the buffer's own storage, so callers must finish with it before they
    // add or remove entries.
    for (E& entry : buffer)
        if (entry.Entity == other) return &entry;
    return nullptr;
}

void UpdateTrigger(engine::World& world, engine::Entity self, engine::Entity other) {
    engine::DynamicBuffer<TriggerEventBufferElement> buffer = world.GetBuffer<TriggerEventBufferElement>(self);
    // A body without a receiver buffer is skipped, so an event between a receiver and a plain body
    // is recorded on the receiver's side alone.
    if (!buffer.IsValid()) return;
    if (TriggerEventBufferElement* entry = FindEntry(buffer, other)) {
        entry->State = PhysicsEventState::Stay;
        entry->_isStale = false;
        return;
    }
    // Added with the stale flag off, otherwise the ageing pass of this same update would turn the
    // new entry into Exit at once.
    buffer.Add({other, PhysicsEventState::Enter, false});
}

bool WantsDetails(engine::World& world, engine::Entity e) {
    const CollisionEventsReceiverProperties* p = world.TryGet<CollisionEventsReceiverProperties>(e);
    return p && p->UsesCollisionDetails;
}

void UpdateCollision(engine::World& world, engine::Entity self, engine::Entity other, glm::vec3 normal,
                     const engine::CollisionDetails* details) {
    engine::DynamicBuffer<CollisionEventBufferElement> buffer = world.GetBuffer<CollisionEventBufferElement>(self);
    if (!buffer.IsValid()) return;
    // The flag records this entity's own request. If only the other body asked, the computed point
    // and impulse are still stored below while the flag stays false.
    const bool ownDetails = WantsDetails(world, self);
    glm::vec3 point{0.0f};
    float impulse = 0.0f;
    if (details) {
        point = details->averageContactPoint;
        impulse = details->estimatedImpulse;
    } else if (const engine::Position* p = world.TryGet<engine::Position>(self)) {
        point = p->value;
    }
    if (CollisionEventBufferElement* entry = FindEntry(buffer, other)) {
        entry->State = PhysicsEventState::Stay;
        entry->_isStale = false;
        // Contact data is overwritten on each confirmation, so a Stay entry describes the latest
        // step. An Exit entry keeps the values of the last step that touched.
        entry->Normal = normal;
        entry->HasCollisionDetails = ownDetails;
        entry->AverageContactPointPosition = point;
        entry->EstimatedImpulse = impulse;
        return;
    }
    // The values follow the declaration order of CollisionEventBufferElement, so reordering its
    // fields means changing this line too.
    buffer.Add({other, normal, ownDetails, point, impulse, PhysicsEventState::Enter, false});
}

}  // namespace

void TriggerEventsSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<TriggerEventBufferElement, engine::PhysicsCollider>());
}

void TriggerEventsSystem::OnUpdate() {
    engine::World& world = GetWorld();
    engine::CollisionWorld* physics = engine::CollisionWorld::For(world);
    MarkStale<TriggerEventBufferElement>(*query, jobs);
    // Without a collision world nothing is confirmed, yet ageing still runs: open contacts become
    // Exit in this update and are removed in the next.
    if (physics)
        for (const engine::TriggerEvent& e : physics->TriggerEvents()) {
            UpdateTrigger(world, e.entityB, e.entityA);
            UpdateTrigger(world, e.entityA, e.entityB);
        }
    AgeEntries<TriggerEventBufferElement>(*query, jobs);
}

void CollisionEventsSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld()
                                .Query()
                                .All<CollisionEventBufferElement, CollisionEventsReceiverProperties,
                                     engine::PhysicsCollider>());
}

void CollisionEventsSystem::OnUpdate() {
    engine::World& world = GetWorld();
    engine::CollisionWorld* physics = engine::CollisionWorld::For(world);
    MarkStale<CollisionEventBufferElement>(*query, jobs);
    if (physics)
        for (const engine::CollisionEvent& e : physics->CollisionEvents()) {
            // Details once per event, and only when one of the two asks.
            engine::CollisionDetails details;
            // A body without receiver properties counts as not asking.
            const bool computed = WantsDetails(world, e.entityA) || WantsDetails(world, e.entityB);
            if (computed) details = physics->CalculateDetails(e);
            // The null pointer tells UpdateCollision to fall back to the entity's position and a
            // zero impulse; the details object would hold no computed result then.
            UpdateCollision(world, e.entityB, e.entityA, e.normal, computed ? &details : nullptr);
            UpdateCollision(world, e.entityA, e.entityB, e.normal, computed ? &details : nullptr);
        }
    AgeEntries<CollisionEventBufferElement>(*query, jobs);
}
