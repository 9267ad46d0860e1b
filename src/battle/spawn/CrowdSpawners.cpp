/*
 * Spawns crowd entities that stand still until their batch is given a speed. SpawnOne adds a
 * direction and speed 0; when a wave's batch ends, the enemy spawner's subscription starts the
 * movement. Speeds are set per batch through ControlEntityBatchSpeedSystem. First-frame setup has
 * to find the scene markers, because direction and orientation come from them.
 */
#include "battle/spawn/CrowdSpawners.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/ecs/CoreSystems.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/SpawnerMarkers.h"
#include "engine/core/Find.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "meta/treasury/RoomKeys.h"

namespace {

glm::quat LookRotation(glm::vec3 direction) {
    // A direction too short to normalise gives the identity rotation.
    if (glm::length(direction) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Forward is +Z; quatLookAt looks down -Z.
    return glm::quatLookAt(-glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

template <class Marker>
engine::SceneObject* FindMarker() {
    Marker* marker = engine::FindFirst<Marker>();
    return marker ? &marker->Host() : nullptr;
}

}  // namespace

// [SECTION] CrowdSpawner

engine::Entity CrowdSpawner::SpawnOne(glm::vec3 position, glm::vec3 direction) {
    // The model faces mainOrientation, not the direction argument, which only sets where it moves.
    engine::Entity e = EntityMassiveSpawner::SpawnOne(position + spawnOffset, mainOrientation);
    if (!world || !world->Exists(e)) return {};
    // Counted only once the entity exists, so failed spawns do not raise the total.
    if (countsAsEnemy) ++TotalSpawned;
    world->Add(e, MoveForward{direction});
    world->Add(e, MoveSpeed{0.0f});
    return e;
}

engine::Routine CrowdSpawner::SpawnWave(Hordekit::EntitySpawner::WavePositions wave, float seconds,
                                        std::function<void()> endAction) {
    co_await EntityMassiveSpawner::SpawnWave(std::move(wave), seconds, SpawnEntity([this](glm::vec3 p) {
                                                 return SpawnOne(p, mainMoveForwardDirection);
                                             }),
                                             std::move(endAction));
}

// Read from the template because the spawned entities had their own speed set to 0.
float CrowdSpawner::TemplateMoveSpeed() const {
    if (!world || !world->Exists(spawnEntityTemplate)) return 0.0f;
    const MoveSpeed* speed = world->TryGet<MoveSpeed>(spawnEntityTemplate);
    return speed ? speed->Value : 0.0f;
}

void CrowdSpawner::MakeWaveMove() {
    SetCrowdSpeed(TemplateMoveSpeed(), lastSpawnBatchIndex);
}

void CrowdSpawner::SetCrowdSpeed(float speed, int batch) {
    engine::World& w = world ? *world : engine::World::Default();
    auto& system = w.GetOrCreateSystem<ControlEntityBatchSpeedSystem>();
    system.AddBatch(batch, speed);
    system.Run(1);
}

// Sets health to 0 and leaves removal to others. It works on the default world, so it reaches
// enemies of every spawner there; keepChest spares those with a ChestTag.
void CrowdSpawner::KillAllEnemies(bool keepChest) {
    engine::World& w = engine::World::Default();
    auto kill = [](Health& health) {
        health.Value = 0.0f;
        health.lastDamageType = Damage::DamageType::Physic;
    };
    if (keepChest)
        w.Query().All<EnemyTag, Health>().None<ChestTag>().Build().ForEach(kill);
    else
        w.Query().All<EnemyTag, Health>().Build().ForEach(kill);
}

// [SECTION] EnemySpawner

void EnemySpawner::OnFirstFrame() {
    CrowdSpawner::OnFirstFrame();
    engine::SceneObject* target = FindMarker<EnemyTargetTag>();
    engine::SceneObject* origin = FindMarker<EnemySpawnOriginTag>();
    targetPosition = target;
    spawnOrigin = origin;
    if (target && origin) {
        glm::vec3 d = target->Position() - origin->Position();
        // When both markers share a position there is no direction to take, and the configured one
        // stays.
        if (glm::length(d) > 1e-6f) mainMoveForwardDirection = glm::normalize(d);
    }
    mainOrientation = LookRotation(mainMoveForwardDirection);
}

void EnemySpawner::OnEnabled() {
    // Subscribed on enable and released on disable, so a disabled spawner does not react to a
    // batch ending.
    CrowdSpawner::OnEnabled();
    if (useStartAcceleration)
        releaseSubscription = engine::Subscribe(OnBatchSpawnEnd, [this] { AccelerateBatchAndSlowDown(); });
    else
        releaseSubscription = engine::Subscribe(OnBatchSpawnEnd, [this] { MakeWaveMove(); });
}

void EnemySpawner::OnDisabled() {
    releaseSubscription.Reset();
    CrowdSpawner::OnDisabled();
}

engine::Entity EnemySpawner::SpawnOne(glm::vec3 position, glm::vec3 direction) {
    engine::Entity e = CrowdSpawner::SpawnOne(position, direction);
    // A key request goes to the next enemy this spawner makes, and to that one only.
    if (spawnKeyNext && world && world->Exists(e)) {
        // Cleared only after a successful spawn; a failed one leaves the request waiting.
        spawnKeyNext = false;
        CorvaneTools::Treasury::CrowdKeyCarrier::Equip(e, *world);
    }
    return e;
}

// Overwrites the speed of 0 from SpawnOne, so this enemy moves without waiting for a batch.
engine::Entity EnemySpawner::Spawn(glm::vec3 position, glm::vec3 direction, float speed) {
    engine::Entity e = SpawnOne(position, direction);
    if (world && world->Exists(e)) world->Set(e, MoveSpeed{speed});
    return e;
}

engine::Routine EnemySpawner::AccelerateAndSlowdown() {
    const float speed = TemplateMoveSpeed();
    // Speed and batch are taken before the wait, since another wave may change lastSpawnBatchIndex
    // meanwhile. The slowdown then reaches the batch that was accelerated.
    const int batch = lastSpawnBatchIndex;
    SetCrowdSpeed(acceleration, batch);
    co_await engine::WaitSeconds{accelerationDuration};
    SetCrowdSpeed(speed, batch);
}

// [SECTION] AllySpawner

void AllySpawner::OnFirstFrame() {
    CrowdSpawner::OnFirstFrame();
    spawnOrigin = FindMarker<AllySpawnOriginTag>();
    // Allies always advance along +Z; their marker gives only the origin.
    mainMoveForwardDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    mainOrientation = LookRotation(mainMoveForwardDirection);
}
