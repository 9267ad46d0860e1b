#pragma once
// One level: its wave sequence, its reward and its options.
#include <string>

#include "engine/data/Fields.h"

class WaveSequence;

class LevelData {
public:
    std::string waveSequence;  // path of the WaveSequence asset
    int earnedMoney = 100;     // base victory reward
    bool bonusChoice = false;  // offer the skill-bonus choice before this level
    int keyOnBossCount = 0;    // chest-room keys enemies may carry in this level
    bool spawnFlyingChest = false;
    int totalEnemyCount = 0;  // cached total of the wave sequence; see UpdateTotalEnemyCount

    ::WaveSequence* WaveSequence() const;  // nullptr when unset or not loadable (logged)
    bool BonusChoice() const { return bonusChoice; }
    void SetBonusChoice(bool value) { bonusChoice = value; }
    int KeyOnBossCount() const { return keyOnBossCount; }
    bool SpawnFlyingChest() const { return spawnFlyingChest; }

    // Authoring: totalEnemyCount = the sequence's baked total (0 without a sequence).
    void UpdateTotalEnemyCount();

    template <class V>
    void Visit(V& v) {
        v.Field("waveSequence", waveSequence);
        v.Field("earnedMoney", earnedMoney, engine::Range{0, 1000000000});
        v.Field("bonusChoice", bonusChoice);
        v.Field("keyOnBossCount", keyOnBossCount, engine::Range{0, 100});
        v.Field("spawnFlyingChest", spawnFlyingChest);
        v.Field("totalEnemyCount", totalEnemyCount, engine::Range{0, 10000000});
    }
};
