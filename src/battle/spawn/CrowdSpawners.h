#pragma once
// Crowd spawners: each spreads one wave over frames as a batch, standing still and facing the
// target, then sets the whole batch moving when it is complete (enemies), or leaves it standing
// until sent (allies).
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Entity.h"
#include "engine/routine/Routine.h"
#include "flow/levels/EnemyType.h"

class EnemyWave;

// The batch part shared by both crowd spawners.
class CrowdSpawnerBase : public engine::Component {
public:
    engine::Ref<engine::SceneObject> spawnOrigin;  // its position is the centre of every wave
    glm::vec3 spawnOffset{0.0f};
    glm::vec3 mainMoveForwardDirection{0.0f, 0.0f, 1.0f};
    glm::quat mainOrientation{1.0f, 0.0f, 0.0f, 0.0f};
    bool spawnKeyNext = false;
    float spawnDuration = 1.0f;  // seconds a wave is spread over, counted as frames of 1/60 s
    float templateMoveSpeed = 5.0f;  // the authored speed a released batch runs at
    EnemyType enemyType = EnemyType::Basic;
    bool isSpawningABatch = false;
    int lastSpawnBatchIndex = 0;
    static inline int SpawnBatchIndex = 0;  // shared by every crowd spawner of the scene
    static inline long long TotalSpawned = 0;  // entities made since the process started
    engine::Event<> OnBatchSpawnEnd;

    // max(1, floor(seconds x 60)) frames.
    static int SpreadFrameCount(float seconds);

    // The batch routine: entities spread over the frames, then the batch closes and
    // OnBatchSpawnEnd fires, then the end action. A busy spawner drops the wave (logged).
    engine::Routine SpawnWave(EnemyWave* wave, float seconds, std::function<void()> endAction = {});
    virtual engine::Entity SpawnOne(glm::vec3 position, glm::vec3 direction);
    bool IsLastBatchFinishSpawning() const { return !isSpawningABatch; }

    void MakeWaveMove() { SetCrowdSpeed(templateMoveSpeed); }
    // Sets the speed of the last batch's live entities.
    void SetCrowdSpeed(float speed);
    // Health 0 on every enemy entity, whoever made it; the chest too unless keepChest.
    static void KillAllEnemies(bool keepChest);

protected:
    std::vector<engine::Entity> lastBatch;
};

class EnemySpawner : public CrowdSpawnerBase {
public:
    engine::Ref<engine::SceneObject> targetPosition;
    bool useStartAcceleration = false;
    float accelerationDuration = 1.0f;
    float acceleration = 30.0f;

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

class AllySpawner : public CrowdSpawnerBase {
public:
    // Spreads the wave, then sends it forward.
    void SpawnWaveAndSendThemForward(EnemyWave* wave, float duration) {
        StartRoutine(SpawnWave(wave, duration, [this] { MakeWaveMove(); }));
    }
    void KillAll() { KillAllEnemies(false); }

protected:
    void OnFirstFrame() override;
};
