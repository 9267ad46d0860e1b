/*
 * Copies position and rotation between entities and their linked scene objects, one system per
 * direction. Each OnCreate stores a query and each OnUpdate walks it; SyncTransform selects
 * entities that drive their object, SyncEntity those that follow it.
 */
#include "battle/hybrid/SyncSystems.h"

#include "battle/ecs/EntityComponents.h"
#include "battle/hybrid/HybridLinks.h"
#include "engine/ecs/Components.h"

void SyncTranformToEntitySystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<SyncTransform, MonoSyncTransform, engine::Position, engine::Rotation>());
}

void SyncTranformToEntitySystem::OnUpdate() {
    query->ForEach([](const MonoSyncTransform& sync, const engine::Position& p, const engine::Rotation& r) {
        if (engine::SceneObject* target = sync.target.Get()) target->SetPositionAndRotation(p.value, r.value);
    });
}

void SyncEntityToTransformSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<SyncEntity, MonoSyncRef, engine::Position, engine::Rotation>());
}

void SyncEntityToTransformSystem::OnUpdate() {
    // Position and rotation are non-const references here because this direction overwrites the
    // entity's components.
    query->ForEach([](const MonoSyncRef& sync, engine::Position& p, engine::Rotation& r) {
        if (const engine::SceneObject* target = sync.target.Get()) {
            p.value = target->Position();
            r.value = target->Rotation();
        }
    });
}
