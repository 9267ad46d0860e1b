/*
 * Resolves a level's wave sequence by path on each call, and caches that sequence's baked enemy
 * total in the level.
 */
#include "flow/levels/LevelData.h"

#include "engine/data/Resources.h"
#include "flow/levels/WaveSequence.h"

::WaveSequence* LevelData::WaveSequence() const {
    return waveSequence.empty() ? nullptr : engine::Resources::Default().Load<::WaveSequence>(waveSequence);
}

void LevelData::UpdateTotalEnemyCount() {
    const ::WaveSequence* sequence = WaveSequence();
    totalEnemyCount = sequence ? sequence->GetTotalEnemyCount() : 0;
}
