/*
 * Runs a level's waves from two clocks. gameTimer advances under its own switch and drives the
 * timer display and the win, while internalTimer advances only during play and decides the chest
 * and the group starts. OnFrame feeds the frame delta to Advance, which starts at most one group
 * per call and hands each clip to the spawner that GetSpawnerFromType finds in the current
 * SpawnerGroup. InstantiateSpawners has to supply that group before play, otherwise the clips are
 * logged and skipped.
 */
#include "battle/spawn/WaveSequencePlayer.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "flow/level/LevelController.h"
#include "foundation/core/SceneTemplates.h"
#include "meta/treasury/TreasuryManager.h"

void WaveSequencePlayer::OnCreated() {
    levelController = engine::FindFirst<LevelController>();
    endPlaying = false;
}

void WaveSequencePlayer::Begin() {
    // The reset clears IsPlaying, so it has to come before the line that sets it.
    ResetSequence();
    IsPlaying = true;
}

void WaveSequencePlayer::ResetSequence() {
    currentWaveIndex = 0;
    alreadySpawnedKey = 0;
    internalTimer = 0.0f;
    nextWaveTime = 0.0f;
    endPlaying = false;
    IsPlaying = false;
}

void WaveSequencePlayer::InstantiateSpawners(const std::string& templateName) {
    if (SpawnerGroup* current = spawnerGroup.Get()) engine::Destroy(current->Host());
    for (SpawnerGroup* other : engine::FindAll<SpawnerGroup>()) engine::Destroy(other->Host());
    // Emptied before the new instance is tried, so a failed load leaves null and
    // GetSpawnerFromType returns null.
    spawnerGroup = nullptr;
    if (engine::SceneObject* root = SceneTemplates::Instantiate(templateName))
        spawnerGroup = root->TryGetComponent<SpawnerGroup>();
    if (!spawnerGroup.Get()) engine::Log::Error("Spawner group '" + templateName + "' has no SpawnerGroup");
}

EnemySpawner* WaveSequencePlayer::GetSpawnerFromType(EnemyType type) {
    SpawnerGroup* group = spawnerGroup.Get();
    return group ? group->SlotFor(type).Get() : nullptr;
}

void WaveSequencePlayer::OnFrame() {
    Advance(engine::Time::DeltaTime());
}

void WaveSequencePlayer::Advance(float deltaTime) {
    // Counted before the play check: Pause does not hold the level clock, only StopGameTimer does.
    if (playGameTimer) gameTimer += deltaTime;
    if (!IsPlaying || !Sequence) return;
    internalTimer += deltaTime;
    if (updateTimer) updateTimer(Sequence->winTime - gameTimer);
    if (Sequence->winTime < gameTimer)
        if (LevelController* level = levelController.Get()) level->LevelSuccess();
    // The win above may have paused the player; the frame still ends as it began.
    if (SpawnChest && !alreadySpawnedChest && internalTimer > CHEST_TIME) {
        alreadySpawnedChest = true;
        if (spawnFlyingChest) spawnFlyingChest();
    }
    // Checked after the clock and the win, so both go on once the last group has started. An empty
    // sequence ends up here on its first playing frame.
    if (currentWaveIndex >= static_cast<int>(Sequence->groups.size())) {
        endPlaying = true;
        return;
    }
    // The comparison is strict, so the first group, due at 0, waits for a frame with a positive
    // delta. With durations 5 and 3 the next groups start past 5 and past 8.
    if (!(internalTimer > nextWaveTime)) return;
    const WaveSequence::WaveGroup& group = Sequence->groups[static_cast<std::size_t>(currentWaveIndex)];
    for (const WaveSequence::WaveClip& clip : group.clips) {
        EnemySpawner* spawner = GetSpawnerFromType(clip.type);
        if (!spawner) {
            // The sequence names a kind this world's group cannot spawn.
            engine::Log::Error("Wave group " + std::to_string(currentWaveIndex) + ": no spawner for " +
                               std::string(engine::EnumToName(clip.type)) + ", clip skipped");
            continue;
        }
        const bool keyCarrier = clip.type == EnemyType::HalfBoss || clip.type == EnemyType::Kamikaze ||
                                clip.type == EnemyType::Shieldman;
        // A clip carries at most one key. With KeyToSpawnCount 1 the first qualifying clip takes
        // it and later ones spawn without.
        if (TreasuryManager::NbKeys() <= 2 && alreadySpawnedKey < KeyToSpawnCount && keyCarrier) {
            alreadySpawnedKey += 1;
            spawner->spawnKeyNext = true;
        }
        spawner->StartRoutine(spawner->SpawnWave(clip.Wave(), spawner->spawnDuration));
    }
    // Sent before the increment, so listeners get the index of the group just started, even if its
    // clips were all skipped.
    OnWaveSpawn.Invoke(currentWaveIndex);
    // Added to the due time rather than to the current time, so a late frame does not push back
    // the groups after it.
    nextWaveTime += group.waveDuration;
    currentWaveIndex += 1;
}
