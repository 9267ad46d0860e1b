#pragma once
// The game's generic entity systems: movement, facing, weaving, timed destruction, batch speeds.
// The removal system lives with the death pass (battle/damage).
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/damage/RemoveDestroyedEntitiesSystem.h"
#include "battle/ecs/EntityComponents.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"

struct GlobalEcsSettings {
    static constexpr glm::vec3 defaultEnemyDirection{0.0f, 0.0f, -1.0f};  // enemies run toward negative z
    static constexpr glm::vec3 defaultAllyDirection{0.0f, 0.0f, 1.0f};
};

// position += forwardDirection * (speed * delta time). Main thread, in place.
class MoveForwardSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

// Look rotation toward OrientToward.direction with world up. A zero or vertical direction has no
// defined facing: the entity keeps its previous rotation.
class OrientTowardSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

// Sideways weaving from the world's elapsed time: every weaving entity shares the phase.
class SinusoidMovementSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

// Counts TimeToLive down and marks the entity for removal at 0 or below. Chunks run as parallel jobs.
class TimedDestroySystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
    engine::EntityCommandBuffer* endSimulationCommands = nullptr;  // taken, never recorded into
};

struct BatchSpeedItem {
    float speed = 0.0f;
    int32_t batchIndex = 0;
};

// Applies queued batch speeds, one granted update at a time.
class ControlEntityBatchSpeedSystem : public engine::SystemBase {
public:
    void AddBatch(int32_t batchIndex, float speed);
    void Run(int32_t count);
    // The queue of a finished level: batch indices restart, so old items must not hit new batches.
    void ClearQueue() { batchList.clear(); }

    const std::vector<BatchSpeedItem>& BatchList() const { return batchList; }
    int32_t RunUpdate() const { return runUpdate; }
    int32_t UpdateCount() const { return updateCount; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
    std::vector<BatchSpeedItem> batchList;
    int32_t runUpdate = 0;
    int32_t updateCount = 0;
};

// Marks every entity having both T and ForceDestroy; they go at the next removal pass.
template <class T>
void DeleteAllSpawnsOfType(engine::World& world) {
    world.Query().All<T, ForceDestroy>().Build().ForEach([](ForceDestroy& f) { f.mustDestroy = true; });
}
