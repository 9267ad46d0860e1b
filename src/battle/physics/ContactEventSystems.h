#pragma once
// The two systems that turn the physics step's event streams into the per-entity contact buffers
// (ContactEventBuffers.h). Each runs three passes, one after the other:
//   1. every entry of every buffer in the query is marked stale (parallel over chunks);
//   2. the step's events, in stream order: the B body's buffer first, then A's; an entry for the
//      other body becomes Stay, or a new Enter entry is appended (one pass: it writes to any entity);
//   3. entries still stale become Exit, and Exit entries still stale are removed (parallel).
// An entity with a buffer but no PhysicsCollider is not in the query: its entries are confirmed
// but never go stale, so they never reach Exit.
#include "engine/ecs/Jobs.h"
#include "engine/ecs/System.h"

namespace engine {
class CollisionWorld;
}

class TriggerEventsSystem : public engine::SystemBase {
public:
    engine::JobMode jobs = engine::JobMode::Parallel;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

class CollisionEventsSystem : public engine::SystemBase {
public:
    engine::JobMode jobs = engine::JobMode::Parallel;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};
