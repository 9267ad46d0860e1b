#pragma once
// The owner of the allied troops: which allies the world run's skill bonuses bought (read by the
// level design), and the spawners that stand the knights, archers and giant on the field when the
// player is ready, then send them when the waves start.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class AllySpawner;
class EnemyWave;
class HybridAllySpawner;

class PlayerAllies : public engine::Component {
public:
    static constexpr float kTroopSpawnSeconds = 0.3f;

    engine::Ref<AllySpawner> knightSpawner;
    EnemyWave* knightWave = nullptr;  // formations live in the resource store for the run
    engine::Ref<AllySpawner> archerSpawner;
    EnemyWave* archerWave = nullptr;
    engine::Ref<HybridAllySpawner> giantSpawner;
    EnemyWave* giantWave = nullptr;

    bool OwnKnightAlly = false, OwnArcherAlly = false, OwnGiantAlly = false, OwnCanonTower = false,
         OwnBarriers = false;
    void ResetAllies() { OwnKnightAlly = OwnArcherAlly = OwnGiantAlly = OwnCanonTower = OwnBarriers = false; }

    void CreateKnightAllies();
    // Sends the knights forward now, or when their batch has formed.
    void SendKnightToAttack();
    // The archers stand with the range attacks held until they are sent.
    void CreateArcherAllies();
    void SendArcherToAttack();
    void CreateGiantAlly();
    // Every giant of the scene begins its own behaviour.
    void SendGiantToAttack();

private:
    engine::SubscriptionToken knightRelease = 0;
};
