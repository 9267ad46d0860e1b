/*
 * Turns clip paths into formations on demand; the enemy total counts positions already baked in
 * them, so it needs no spawn centre.
 */
#include "flow/levels/WaveSequence.h"

EnemyWave* WaveSequence::WaveClip::Wave() const {
    return wave.empty() ? nullptr : LoadEnemyWave(wave);
}

int WaveSequence::GetTotalEnemyCount() const {
    int total = 0;
    for (const WaveGroup& group : groups)
        for (const WaveClip& clip : group.clips)
            if (EnemyWave* formation = clip.Wave())
                total += static_cast<int>(formation->bakedPositions.size());
    return total;
}
