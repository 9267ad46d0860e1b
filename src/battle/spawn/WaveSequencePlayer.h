#pragma once
// Plays a level's wave sequence: advances the level clock toward the win time and starts the
// groups one after another on the spawners of the world's group.
#include <functional>
#include <string>

#include "battle/spawn/SpawnerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/levels/WaveSequence.h"

class LevelController;

class WaveSequencePlayer : public engine::Component {
public:
    static constexpr float CHEST_TIME = 1.0f;  // seconds of play before the flying chest

    WaveSequence* Sequence = nullptr;  // an asset of the resource store
    int KeyToSpawnCount = 0;
    bool SpawnChest = false;
    engine::Ref<SpawnerGroup> spawnerGroup;

    bool IsPlaying = false;
    bool endPlaying = false;  // every group has been started
    int currentWaveIndex = 0;
    int alreadySpawnedKey = 0;
    bool alreadySpawnedChest = false;
    float internalTimer = 0.0f;
    float nextWaveTime = 0.0f;
    float gameTimer = 0.0f;
    bool playGameTimer = false;

    engine::Ref<LevelController> levelController;
    engine::Event<int> OnWaveSpawn;
    // Seams the scene fills: the flying chest and the timer display.
    std::function<void()> spawnFlyingChest;
    std::function<void(float remaining)> updateTimer;

    void Begin();
    void ResetSequence();
    void Play() { IsPlaying = true; }
    void Pause() { IsPlaying = false; }
    void StartGameTimer() { playGameTimer = true; }
    void StopGameTimer() { playGameTimer = false; }
    // Replaces the current group and any other group of the scene with a new instance; null
    // template (already logged by the caller) leaves no group.
    void InstantiateSpawners(const std::string& templateName);
    EnemySpawner* GetSpawnerFromType(EnemyType type);
    // One frame of play with the given scaled delta; OnFrame passes the frame's.
    void Advance(float deltaTime);

protected:
    void OnCreated() override;
    void OnFrame() override;
};
