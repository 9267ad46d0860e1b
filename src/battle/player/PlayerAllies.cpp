/*
 * Spawns the allied troops in one step and releases them in another, with a different release for
 * each kind. Knights wait for their spawner's move order, archers for the shared range attack
 * system, and giants for their own behaviour to begin. Creation runs as routines, so a send call
 * can come before a batch is complete.
 */
#include "battle/player/PlayerAllies.h"

#include "battle/agents/SingleAlly.h"
#include "battle/damage/CrowdDamageSystems.h"
#include "battle/hybrid/HybridSpawners.h"
#include "battle/spawn/CrowdSpawners.h"
#include "engine/core/Find.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"

namespace {

void SetRangeAttacksEnabled(bool enabled) {
    // Without a default world there is no system to switch, and asking for it must not go further.
    if (!engine::World::HasDefault()) return;
    engine::World::Default().GetOrCreateSystem<RangeAttackSystem>().SetEnabled(enabled);
}

}  // namespace

void PlayerAllies::CreateKnightAllies() {
    if (AllySpawner* spawner = knightSpawner.Get()) StartRoutine(spawner->SpawnWave(knightWave, kTroopSpawnSeconds));
}

void PlayerAllies::SendKnightToAttack() {
    AllySpawner* spawner = knightSpawner.Get();
    if (!spawner) return;
    if (spawner->IsLastBatchFinishSpawning()) {
        spawner->MakeWaveMove();
        return;
    }
    // A token of 0 means no subscription yet. A repeated call replaces the pending one, so a
    // finished batch is not sent twice.
    if (knightRelease != 0) spawner->OnBatchSpawnEnd.Unsubscribe(knightRelease);
    const engine::Ref<AllySpawner> ref = spawner;
    knightRelease = spawner->OnBatchSpawnEnd.Subscribe([ref] {
        if (AllySpawner* s = ref.Get()) s->MakeWaveMove();
    });
}

void PlayerAllies::CreateArcherAllies() {
    if (AllySpawner* spawner = archerSpawner.Get()) StartRoutine(spawner->SpawnWave(archerWave, kTroopSpawnSeconds));
    // This switches the whole system, not single archers, and happens even when no archer spawner
    // is set.
    SetRangeAttacksEnabled(false);
}

void PlayerAllies::SendArcherToAttack() {
    SetRangeAttacksEnabled(true);
}

void PlayerAllies::CreateGiantAlly() {
    if (HybridAllySpawner* spawner = giantSpawner.Get()) StartRoutine(spawner->SpawnWave(giantWave, 0.0f));
}

void PlayerAllies::SendGiantToAttack() {
    for (SingleAlly* giant : engine::FindAll<SingleAlly>()) giant->BeginBehaviour();
}
