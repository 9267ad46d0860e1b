#pragma once
// An enumeration-keyed asset database: each value of TEnum maps to one asset, stored as
// the asset's resource path. An entry names its value by position in the enumeration's
// list of values (its name table), so reordering the names table is what moves entries.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"

namespace CorvaneTools::Core {

// One database entry. `asset` is a resource path; empty means no asset.
struct DBData {
    int index = 0;      // position of the value in the enumeration's list of values
    std::string Name;   // that value's name, for display
    std::string asset;  // resource path of the asset, "" for none

    DBData() = default;
    DBData(int index, std::string asset, std::string name)
        : index(index), Name(std::move(name)), asset(std::move(asset)) {}

    int Index() const { return index; }
    const std::string& Asset() const { return asset; }

    template <class V>
    void Visit(V& v) {
        v.Field("index", index);
        v.Field("Name", Name);
        v.Field("asset", asset);
    }
};

template <engine::Record TAsset, engine::NamedEnum TEnum>
class GenericDataBase {
public:
    std::vector<DBData> assets;  // kept sorted by index

    virtual ~GenericDataBase() = default;

    template <class V>
    void Visit(V& v) {
        v.Field("assets", assets);
    }

    const std::vector<DBData>& Assets() const { return assets; }

    // Authoring: one entry for every value the list lacks, then sorted.
    virtual void CreateDataBase() {
        auto values = Values();
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            bool present =
                std::any_of(assets.begin(), assets.end(), [i](const DBData& d) { return d.index == i; });
            if (!present) assets.emplace_back(i, std::string(), values[static_cast<size_t>(i)].name);
        }
        SortAsset();
    }

    virtual void SortAsset() {
        std::stable_sort(assets.begin(), assets.end(),
                         [](const DBData& a, const DBData& b) { return a.index < b.index; });
    }

    TAsset* GetAssetFromType(TEnum type) const {
        if (assets.empty()) {
            engine::Log::Warning("Data list is empty");
            return nullptr;
        }
        for (const DBData& entry : assets)
            if (Designates(entry, type)) return Resolve(entry);
        engine::Log::Warning("cant find data from type " + engine::EnumText(type));
        return nullptr;
    }

    TEnum GetTypeFromAsset(const TAsset* asset) const {
        if (assets.empty()) engine::Log::Warning("Data list is empty");
        auto values = Values();
        if (asset) {
            for (const DBData& entry : assets) {
                // A stored index outside the enumeration designates no value: skip it.
                if (entry.index < 0 || entry.index >= static_cast<int>(values.size())) continue;
                if (Resolve(entry) == asset) return values[static_cast<size_t>(entry.index)].value;
            }
        }
        engine::Log::Warning("cant find data from bonus " + AssetText(asset));
        return TEnum{};
    }

    TAsset* GetAsset(int i) const {
        if (i < 0 || i >= static_cast<int>(assets.size())) {
            engine::Log::Warning("Data list is empty or miss the asset you want " + std::to_string(i));
            return nullptr;
        }
        return Resolve(assets[static_cast<size_t>(i)]);
    }

    // Missing ones stay in the answer as nullptr, so positions match the input.
    std::vector<TAsset*> GetAssets(std::span<const TEnum> types) const {
        std::vector<TAsset*> result;
        result.reserve(types.size());
        for (TEnum type : types) result.push_back(GetAssetFromType(type));
        return result;
    }

    std::vector<TAsset*> GetAllAssets(bool filterNullAssets) const {
        std::vector<TAsset*> result;
        for (const DBData& entry : assets) {
            TAsset* asset = Resolve(entry);
            if (asset || !filterNullAssets) result.push_back(asset);
        }
        return result;
    }

private:
    static std::span<const engine::EnumName<TEnum>> Values() { return engine::EnumNameTable<TEnum>(); }

    static bool Designates(const DBData& entry, TEnum type) {
        auto values = Values();
        if (entry.index < 0 || entry.index >= static_cast<int>(values.size())) return false;
        return values[static_cast<size_t>(entry.index)].value == type;
    }

    static TAsset* Resolve(const DBData& entry) {
        if (entry.asset.empty()) return nullptr;
        return engine::Resources::Default().Load<TAsset>(entry.asset);
    }

    // An asset outside the database has no path we know; its address is its text form.
    static std::string AssetText(const TAsset* asset) {
        if (!asset) return "null";
        char text[32];
        std::snprintf(text, sizeof text, "%p", static_cast<const void*>(asset));
        return text;
    }
};

}  // namespace CorvaneTools::Core
