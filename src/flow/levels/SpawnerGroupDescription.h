#pragma once
// What a world's spawner-group template can spawn, for checks made without the scene:
// the file SpawnerGroups/<template name> lists the enemy kinds that have a spawner.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "flow/levels/EnemyType.h"

struct SpawnerGroupDescription {
    std::vector<EnemyType> spawners;
    float spawnDuration = 1.0f;  // seconds each spawner spreads one wave over

    bool CanSpawn(EnemyType type) const {
        for (EnemyType t : spawners)
            if (t == type) return true;
        return false;
    }

    template <class V>
    void Visit(V& v) {
        v.Field("spawners", spawners);
        v.Field("spawnDuration", spawnDuration, engine::Range{0.0f, 60.0f});
    }

    static std::string PathFor(std::string_view templateName) {
        return "SpawnerGroups/" + std::string(templateName);
    }
};
