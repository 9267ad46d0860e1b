/*
 * Resolves a world's asset paths on demand; an empty path gives nullptr without a load attempt.
 */
#include "flow/levels/WorldData.h"

#include "engine/core/Log.h"
#include "flow/levels/LevelData.h"

CorvaneTools::Core::AssetLoadingList* WorldData::LevelList() const {
    return levelList.empty() ? nullptr : CorvaneTools::Core::LoadAssetLoadingList(levelList);
}

LevelData* WorldData::GetLevelData(int index) const {
    CorvaneTools::Core::AssetLoadingList* list = LevelList();
    if (!list) {
        // LevelList returns nullptr both for an unset path and for one that did not load, so the
        // message tells them apart.
        engine::Log::Error("WorldData: no level list to read level " + std::to_string(index) + " from" +
                           (levelList.empty() ? " (levelList is empty)" : " (\"" + levelList + "\")"));
        return nullptr;
    }
    return list->GetAsset<LevelData>(index, false, true);
}

const engine::DecodedImage* WorldData::BossPortrait() const {
    return bossPortrait.empty() ? nullptr : engine::Resources::Default().LoadImage(bossPortrait);
}
