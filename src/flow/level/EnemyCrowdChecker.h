#pragma once
// Wins the level once every wave is out and no enemy is left (flying chests do not count);
// also the level's kill counter.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class WaveSequencePlayer;

class EnemyCrowdChecker : public engine::Component {
public:
    float checkDelay = 2.0f;
    engine::Ref<WaveSequencePlayer> sequencePlayer;
    engine::RoutineHandle loop;

    static inline int EnemyKilled = 0;
    static engine::Event<>& onKillUpdate() {
        static engine::Event<> event;
        return event;
    }

    // The last wave has started, none of the group's spawners is still forming a batch, and no
    // enemy is left.
    bool IsCrowdEnd();
    void StartCheck();
    void StopCheck();
    static void IncrementKill();

protected:
    void OnCreated() override;
    void OnDestroyed() override { onKillUpdate().Clear(); }

private:
    engine::Routine Check();
};
