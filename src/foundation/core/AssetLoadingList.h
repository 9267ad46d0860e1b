#pragma once
// A numbered list of resource paths, loaded on demand: item k (numbered from 1) is the
// asset of 0-based index k - 1. The authoring fields only serve the tool that fills
// `items` and `_assetCount`; at run time only those two matter.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"

namespace CorvaneTools::Core {

class AssetLoadingList {
public:
    struct AssetItem {
        int index = 0;          // numbered from 1
        std::string assetPath;  // resource path
        template <class V>
        void Visit(V& v) {
            v.Field("index", index, engine::Range{0, kMaxIndex});
            v.Field("assetPath", assetPath);
        }
    };

    // Bounds the numbering, so a search for the next item never runs away.
    static constexpr int kMaxIndex = 9999;

    std::string AssetPath = "LEVELS";
    std::string FileNamePrefix = "LD_";
    std::string IndexFormat = "000";
    std::string AssetExtension = ".json";
    bool reoderList = false;
    int _assetCount = 0;
    bool UseTestAsset = false;
    std::string TestPath = "LEVELS/Tests/LD_Test";
    std::vector<AssetItem> items;

    // The list's own name in messages; LoadAssetLoadingList sets it to the list's path.
    std::string name;

    template <class V>
    void Visit(V& v) {
        v.Field("AssetPath", AssetPath);
        v.Field("FileNamePrefix", FileNamePrefix);
        v.Field("IndexFormat", IndexFormat);
        v.Field("AssetExtension", AssetExtension);
        v.Field("reoderList", reoderList);
        v.Field("_assetCount", _assetCount, engine::Range{0, kMaxIndex});
        v.Field("UseTestAsset", UseTestAsset);
        v.Field("TestPath", TestPath);
        v.Field("items", items);
    }

    int AssetCount() const { return _assetCount; }
    void AssetCount(int count) { _assetCount = count; }
    int GetAssetCount() const { return _assetCount; }
    // The count is authored; nothing to do at run time.
    void SetAssetCount() {}

    // The largest item index, -1 without items.
    int GetMaxIndexList() const;

    // The path of the first item numbered index + 1, or nullptr.
    const AssetItem* FindItem(int index) const;

    // Asset of 0-based index i. When it does not load and loadNextIfNull, the following
    // indices are tried up to the largest numbered item.
    template <engine::Record T>
    T* GetAsset(int i, bool loadNextIfNull = false, bool debug = true) const {
        const int maxIndex = GetMaxIndexList();
        for (;;) {
            if (const AssetItem* item = FindItem(i); item && !item->assetPath.empty())
                if (T* asset = engine::Resources::Default().Load<T>(item->assetPath)) return asset;
            if (loadNextIfNull && i < maxIndex) {
                engine::Log::Info("Cant load asset for index = " + std::to_string(i) +
                                  ", continue searching...");
                ++i;
                continue;
            }
            if (debug) engine::Log::Error("Cant find asset : " + name + ", for index = " + std::to_string(i));
            return nullptr;
        }
    }

    // Every index from 0 to the asset count - 1; missing ones stay as nullptr.
    template <engine::Record T>
    std::vector<T*> GetAssets() const {
        std::vector<T*> result;
        for (int i = 0; i < _assetCount; ++i) result.push_back(GetAsset<T>(i, false, true));
        return result;
    }
};

// Loads the list at path through the default resource store and names it after the path.
AssetLoadingList* LoadAssetLoadingList(std::string_view path);

}  // namespace CorvaneTools::Core
