#pragma once
// The two directions of entity and scene-object synchronisation, every frame on the main thread.
// A target destroyed before its entity is skipped.
#include "engine/ecs/System.h"

// Scene objects take their entity's position and rotation (big enemies, allies).
class SyncTranformToEntitySystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

// Entities take their scene object's position and rotation (shield bodies).
class SyncEntityToTransformSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};
