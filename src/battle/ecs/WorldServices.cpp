/*
 * Binds scene objects to the default entity world and empties that world on request, clearing the
 * creation flag before anything is destroyed.
 */
#include "battle/ecs/WorldServices.h"

#include "battle/ecs/CoreSystems.h"

void MonoEntityWorldCreator::OnFirstFrame() {
    world = &engine::World::Default();
    manager = world;
}

void WorldEntityCleaner::OnCreated() {
    AllowEntityCreation = true;
    world = &engine::World::Default();
    manager = world;
    Singleton::OnCreated();
}

void WorldEntityCleaner::CleanAll(const std::function<void()>& atEnd) {
    AllowEntityCreation = false;
    engine::World& w = engine::World::Default();
    w.DestroyAllEntities();
    // A world without this system has no queue to drop.
    if (auto* batches = w.GetExistingSystem<ControlEntityBatchSpeedSystem>()) batches->ClearQueue();
    if (atEnd) atEnd();
}
