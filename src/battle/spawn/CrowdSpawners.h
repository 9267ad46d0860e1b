#pragma once
// Crowd spawners: each spreads one wave over frames as a batch, standing still and facing the
// target, then sets the whole batch moving when it is complete (enemies), or leaves it standing
// until sent (allies).
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/spawn/EntitySpawner.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Entity.h"
#include "engine/routine/Routine.h"
#include "flow/levels/EnemyType.h"

class EnemyWave;

// What both crowd spawners add to the massive spawner.
class CrowdSpawner : public Hordekit::EntitySpawner::EntityMassiveSpawner {
public:
    glm::vec3 spawnOffset{0.0f};
    glm::vec3 mainMoveForwardDirection{0.0f, 0.0f, 1.0f};
    glm::quat mainOrientation{1.0f, 0.0f, 0.0f, 0.0f};
    bool spawnKeyNext = false;
    static inline long long TotalSpawned = 0;  // enemy crowd entities made since the process started

    using EntityMassiveSpawner::SpawnOne;
    using EntityMassiveSpawner::SpawnWave;
    // At position + spawnOffset facing mainOrientation, moving along direction at speed 0.
    virtual engine::Entity SpawnOne(glm::vec3 position, glm::vec3 direction);
    // The batch routine with SpawnOne at each position along mainMoveForwardDirection.
    engine::Routine SpawnWave(Hordekit::EntitySpawner::WavePositions wave, float seconds,
                              std::function<void()> endAction) override;
    engine::Routine SpawnWave(EnemyWave* wave, float seconds) {
        return SpawnWave(Hordekit::EntitySpawner::FromEnemyWave(wave), seconds, std::function<void()>{});
    }

    // The last batch runs at the template entity's authored speed.
    void MakeWaveMove();
    // Queued to the batch-speed system, applied by its next update.
    void SetCrowdSpeed(float speed, int batch);
    float TemplateMoveSpeed() const;
    // Health 0 on every enemy entity, whoever made it; the chest too unless keepChest.
    static void KillAllEnemies(bool keepChest);

protected:
    CrowdSpawner() { spawnDuration = 1.0f; }
    bool countsAsEnemy = true;
};

class EnemySpawner : public CrowdSpawner {
public:
    engine::Ref<engine::SceneObject> targetPosition;
    bool useStartAcceleration = false;
    float accelerationDuration = 1.0f;
    float acceleration = 30.0f;
    EnemyType enemyType = EnemyType::Basic;  // which slot of the group it fills (authoring)

    using CrowdSpawner::SpawnOne;
    engine::Entity SpawnOne(glm::vec3 position, glm::vec3 direction) override;
    // SpawnOne, then the given speed (the flying chest).
    engine::Entity Spawn(glm::vec3 position, glm::vec3 direction, float speed);
    void AccelerateBatchAndSlowDown() { StartRoutine(AccelerateAndSlowdown()); }
    engine::Routine AccelerateAndSlowdown();
    // Every enemy but the flying chest gets Health 0 and dies in the normal death pass.
    void KillAll() { KillAllEnemies(true); }

protected:
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Subscription releaseSubscription;
};

class AllySpawner : public CrowdSpawner {
public:
    AllySpawner() { countsAsEnemy = false; }
    // Spreads the wave, then sends it forward.
    void SpawnWaveAndSendThemForward(EnemyWave* wave, float duration) {
        StartRoutine(
            SpawnWave(Hordekit::EntitySpawner::FromEnemyWave(wave), duration, [this] { MakeWaveMove(); }));
    }
    void KillAll() { KillAllEnemies(false); }

protected:
    void OnFirstFrame() override;
};
