/*
 * Polls the battle every checkDelay seconds until the waves are out and the enemies are gone, then
 * reports the win to the level controller. StartCheck keeps a single polling routine in loop, and
 * StopCheck ends it from outside.
 */
#include "flow/level/EnemyCrowdChecker.h"

#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "engine/core/Find.h"
#include "engine/ecs/World.h"
#include "flow/level/LevelController.h"

void EnemyCrowdChecker::OnCreated() {
    EnemyKilled = 0;
    if (!sequencePlayer.Get()) sequencePlayer = engine::FindFirst<WaveSequencePlayer>();
}

bool EnemyCrowdChecker::IsCrowdEnd() {
    WaveSequencePlayer* player = sequencePlayer.Get();
    if (!player || !player->endPlaying) return false;
    if (SpawnerGroup* group = player->spawnerGroup.Get(); group && group->AnySpawning()) return false;
    return engine::World::Default().Query().All<EnemyTag>().None<ChestTag>().Build().IsEmpty();
}

void EnemyCrowdChecker::StartCheck() {
    StopCheck();
    loop = StartRoutine(Check());
}

void EnemyCrowdChecker::StopCheck() {
    if (!loop.IsNull()) StopRoutine(loop);
    loop = {};
}

void EnemyCrowdChecker::IncrementKill() {
    EnemyKilled += 1;
    onKillUpdate().Invoke();
}

engine::Routine EnemyCrowdChecker::Check() {
    for (;;) {
        if (IsCrowdEnd()) {
            // Cleared before the win is reported: LevelSuccess calls StopCheck on the level's
            // checker, which would otherwise stop the routine that is making this call.
            loop = {};
            if (LevelController* level = engine::FindFirst<LevelController>()) level->LevelSuccess();
            co_return;
        }
        co_await engine::WaitSeconds{checkDelay};
    }
}
