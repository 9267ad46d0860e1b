/*
 * Launches physics bodies by adding direction times force as a linear impulse to their velocity,
 * with their mass taken into account. Entities lacking one of the five queried components are
 * passed over. The impulse component stays on the entity afterwards, and its shouldApply flag
 * tells whether it is still to be spent.
 */
#include "battle/projectile/AddForceSystem.h"

#include "battle/ecs/EntityComponents.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/Jobs.h"
#include "engine/physics/PhysicsComponents.h"

void AddForceSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<engine::PhysicsVelocity, PhysicImpulse, engine::PhysicsMass,
                                                   engine::Position, engine::Rotation>());
}

void AddForceSystem::OnUpdate() {
    engine::ParallelForChunks(
        *query,
        [](const engine::ChunkView& c) {
            engine::PhysicsVelocity* velocity = c.Get<engine::PhysicsVelocity>().data();
            PhysicImpulse* impulse = c.Get<PhysicImpulse>().data();
            const engine::PhysicsMass* mass = c.Get<const engine::PhysicsMass>().data();
            for (uint32_t i = 0; i < c.Count(); ++i) {
                if (!impulse[i].shouldApply) continue;
                // Without this the same impulse would be added again on each update.
                impulse[i].shouldApply = false;
                engine::ApplyLinearImpulse(velocity[i], mass[i], impulse[i].direction * impulse[i].force);
            }
        },
        engine::JobMode::Sequential);
}
