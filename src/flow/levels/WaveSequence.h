#pragma once
// A level's waves: groups started one after another, each a set of clips spawned together.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "flow/levels/EnemyType.h"
#include "flow/levels/EnemyWave.h"

class WaveSequence {
public:
    struct WaveClip {
        EnemyType type = EnemyType::Basic;  // which spawner of the world's group plays it
        std::string wave;                   // formation path, e.g. "Formations/Block40x10"

        EnemyWave* Wave() const;  // nullptr when unset or not loadable (logged)

        template <class V>
        void Visit(V& v) {
            v.Field("type", type);
            v.Field("wave", wave);
        }
    };

    struct WaveGroup {
        float waveDuration = 20.0f;  // seconds until the next group starts
        std::vector<WaveClip> clips;

        template <class V>
        void Visit(V& v) {
            v.Field("waveDuration", waveDuration, engine::Range{0.0f, 3600.0f});
            v.Field("clips", clips);
        }
    };

    float winTime = 30.0f;       // seconds survived to win
    float announceDelay = 5.0f;  // seconds before every wave announcement after the first
    std::vector<WaveGroup> groups;

    // Baked positions over every clip of every group; clips without a formation add 0.
    int GetTotalEnemyCount() const;

    template <class V>
    void Visit(V& v) {
        v.Field("winTime", winTime, engine::Range{0.0f, 3600.0f});
        v.Field("announceDelay", announceDelay, engine::Range{0.0f, 3600.0f});
        v.Field("groups", groups);
    }
};
