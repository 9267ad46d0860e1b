#pragma once
// One world: its level design and spawner group (scene templates, by name), its numbered
// level list, its boss portrait and the colour of its enemies.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "foundation/core/AssetLoadingList.h"
#include "foundation/core/DataValues.h"

class LevelData;

// Authoring helper of a world's levels; nothing reads it while the game runs.
class WorldLevelBuilder {
public:
    std::vector<std::string> levelDataList;  // LevelData paths
    std::string progressionData;             // path
    int bonusStartLevel = 0;
    int bonusEachLevel = 2;
    int baseMoneyEarned = 100;
    float moneyLevelMultiplier = 0.05f;

    template <class V>
    void Visit(V& v) {
        v.Field("levelDataList", levelDataList);
        v.Field("progressionData", progressionData);
        v.Field("bonusStartLevel", bonusStartLevel);
        v.Field("bonusEachLevel", bonusEachLevel);
        v.Field("baseMoneyEarned", baseMoneyEarned);
        v.Field("moneyLevelMultiplier", moneyLevelMultiplier);
    }
};

class WorldData {
public:
    std::string worldLevelDesign;     // LevelDesign template name, instantiated for every level
    std::string levelList;            // path of the AssetLoadingList of LevelData
    std::string enemySpawnerGroup;    // SpawnerGroup template name
    std::string builder;              // path of a WorldLevelBuilder; authoring only
    std::string bossRewardGenerator;  // path of a RandomOptionGenerator; authoring only
    std::string bossPortrait;         // image path
    CorvaneTools::Core::ColorRGBA mainEnemyColor;

    const std::string& WorldLevelDesign() const { return worldLevelDesign; }
    // nullptr when unset or not loadable (logged).
    CorvaneTools::Core::AssetLoadingList* LevelList() const;
    // Level index -> list item index + 1, no search past a missing one.
    LevelData* GetLevelData(int index) const;
    const engine::DecodedImage* BossPortrait() const;

    template <class V>
    void Visit(V& v) {
        v.Field("worldLevelDesign", worldLevelDesign);
        v.Field("levelList", levelList);
        v.Field("enemySpawnerGroup", enemySpawnerGroup);
        v.Field("builder", builder);
        v.Field("bossRewardGenerator", bossRewardGenerator);
        v.Field("bossPortrait", bossPortrait);
        v.Field("mainEnemyColor", mainEnemyColor);
    }
};
