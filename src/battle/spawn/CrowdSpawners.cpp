#include "battle/spawn/CrowdSpawners.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/spawn/CrowdEntities.h"
#include "battle/spawn/SpawnerMarkers.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "flow/levels/EnemyWave.h"

using namespace CrowdEntities;

namespace {

glm::quat LookRotation(glm::vec3 direction) {
    if (glm::length(direction) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Forward is +Z: quatLookAt looks down -Z, so turn the direction round.
    return glm::quatLookAt(-glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

template <class Marker>
engine::SceneObject* FindMarker() {
    Marker* marker = engine::FindFirst<Marker>();
    return marker ? &marker->Host() : nullptr;
}

}  // namespace

int CrowdSpawnerBase::SpreadFrameCount(float seconds) {
    return std::max(1, static_cast<int>(std::floor(seconds * 60.0f)));
}

engine::Entity CrowdSpawnerBase::SpawnOne(glm::vec3 position, glm::vec3 direction) {
    if (!CreationGate::allowed) {
        engine::Log::Error("entity creation is not allowed");
        return {};
    }
    ++TotalSpawned;
    return engine::World::Default().CreateEntity(engine::Position{position + spawnOffset},
                                                 engine::Rotation{mainOrientation}, MoveForward{direction},
                                                 MoveSpeed{0.0f}, Health{100.0f});
}

engine::Routine CrowdSpawnerBase::SpawnWave(EnemyWave* wave, float seconds, std::function<void()> endAction) {
    if (isSpawningABatch) {
        engine::Log::Error(Name() + ": a batch is still spawning, the wave is dropped");
        co_return;
    }
    if (!wave) co_return;
    isSpawningABatch = true;
    lastSpawnBatchIndex = ++SpawnBatchIndex;
    lastBatch.clear();
    glm::vec3 centre = spawnOrigin.Get() ? spawnOrigin.Get()->Position() : Host().Position();
    int count = 0;
    std::vector<glm::vec3> positions = wave->GetSpawnPositions(centre, count, true);
    count = std::min<int>(count, static_cast<int>(positions.size()));
    const int frames = SpreadFrameCount(seconds);
    for (int frame = 0; frame < frames; ++frame) {
        const int from = static_cast<int>(static_cast<long long>(count) * frame / frames);
        const int to = static_cast<int>(static_cast<long long>(count) * (frame + 1) / frames);
        for (int i = from; i < to; ++i) {
            engine::Entity e = SpawnOne(positions[static_cast<std::size_t>(i)], mainMoveForwardDirection);
            if (e != engine::Entity{}) lastBatch.push_back(e);
        }
        if (frame + 1 < frames) co_await engine::NextFrame{};
    }
    isSpawningABatch = false;
    OnBatchSpawnEnd.Invoke();
    if (endAction) endAction();
}

void CrowdSpawnerBase::SetCrowdSpeed(float speed) {
    engine::World& world = engine::World::Default();
    for (engine::Entity e : lastBatch)
        if (MoveSpeed* s = world.TryGet<MoveSpeed>(e)) s->Value = speed;
}

void CrowdSpawnerBase::KillAllEnemies(bool keepChest) {
    engine::World& world = engine::World::Default();
    auto kill = [](Health& health) { health.Value = 0.0f; };
    if (keepChest)
        world.Query().All<EnemyTag, Health>().None<ChestTag>().Build().ForEach(kill);
    else
        world.Query().All<EnemyTag, Health>().Build().ForEach(kill);
}

// [SECTION] EnemySpawner

void EnemySpawner::OnFirstFrame() {
    engine::SceneObject* target = FindMarker<EnemyTargetTag>();
    engine::SceneObject* origin = FindMarker<EnemySpawnOriginTag>();
    targetPosition = target;
    spawnOrigin = origin;
    if (target && origin) {
        glm::vec3 d = target->Position() - origin->Position();
        if (glm::length(d) > 1e-6f) mainMoveForwardDirection = glm::normalize(d);
    }
    mainOrientation = LookRotation(mainMoveForwardDirection);
}

void EnemySpawner::OnEnabled() {
    if (useStartAcceleration)
        releaseSubscription = engine::Subscribe(OnBatchSpawnEnd, [this] { AccelerateBatchAndSlowDown(); });
    else
        releaseSubscription = engine::Subscribe(OnBatchSpawnEnd, [this] { MakeWaveMove(); });
}

void EnemySpawner::OnDisabled() { releaseSubscription.Reset(); }

engine::Entity EnemySpawner::SpawnOne(glm::vec3 position, glm::vec3 direction) {
    engine::Entity e = CrowdSpawnerBase::SpawnOne(position, direction);
    if (e != engine::Entity{}) engine::World::Default().Add(e, EnemyTag{IsBigEnemy(enemyType), false});
    return e;
}

engine::Entity EnemySpawner::Spawn(glm::vec3 position, glm::vec3 direction, float speed) {
    engine::Entity e = SpawnOne(position, direction);
    if (MoveSpeed* s = engine::World::Default().TryGet<MoveSpeed>(e)) s->Value = speed;
    return e;
}

engine::Routine EnemySpawner::AccelerateAndSlowdown() {
    const float speed = templateMoveSpeed;
    std::vector<engine::Entity> batch = lastBatch;
    auto apply = [&batch](float value) {
        engine::World& world = engine::World::Default();
        for (engine::Entity e : batch)
            if (MoveSpeed* s = world.TryGet<MoveSpeed>(e)) s->Value = value;
    };
    apply(acceleration);
    co_await engine::WaitSeconds{accelerationDuration};
    apply(speed);
}

// [SECTION] AllySpawner

void AllySpawner::OnFirstFrame() {
    spawnOrigin = FindMarker<AllySpawnOriginTag>();
    mainMoveForwardDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    mainOrientation = LookRotation(mainMoveForwardDirection);
}
