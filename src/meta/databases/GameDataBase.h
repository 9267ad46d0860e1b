#pragma once
// The four enum-indexed databases: weapon assets (Weapons/<name>.json), weapon cards with their
// prices, skin cards and skill bonuses (Databases/*.json). Everything else finds weapon, skin and
// bonus data only through GameDataBase::Instance().
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "meta/databases/GameEnums.h"
#include "meta/databases/GameplayBonus.h"
#include "meta/databases/WeaponAsset.h"

// The key an asset is filed under.
inline WeaponType DataBaseKey(const WeaponAsset& a) { return a.weaponType; }
inline WeaponType DataBaseKey(const WeaponBonus& a) { return a.weaponType; }
inline WeaponSkin DataBaseKey(const WeaponSkinBonus& a) { return a.skin; }
inline SkillBonusType DataBaseKey(const SkillBonus& a) { return a.type; }

// Entries in enumeration order; a value whose entry was dropped has none.
template <class TAsset, class TEnum>
struct GenericDataBase {
    std::vector<TAsset> assets;

    std::vector<const TAsset*> GetAllAssets() const {
        std::vector<const TAsset*> all;
        all.reserve(assets.size());
        for (const auto& asset : assets) all.push_back(&asset);
        return all;
    }
    TAsset* GetAssetFromType(TEnum type) {
        for (auto& asset : assets)
            if (DataBaseKey(asset) == type) return &asset;
        return nullptr;
    }
    const TAsset* GetAssetFromType(TEnum type) const {
        return const_cast<GenericDataBase*>(this)->GetAssetFromType(type);
    }
    std::optional<TEnum> GetTypeFromAsset(const GameplayBonus* asset) const {
        for (const auto& entry : assets)
            if (static_cast<const void*>(&entry) == static_cast<const void*>(asset)) return DataBaseKey(entry);
        return std::nullopt;
    }
    // The assets of the listed values that exist, in list order.
    std::vector<const TAsset*> GetAssets(std::span<const TEnum> types) const {
        std::vector<const TAsset*> found;
        for (TEnum type : types)
            if (const TAsset* asset = GetAssetFromType(type)) found.push_back(asset);
        return found;
    }
};

using WeaponDataBase = GenericDataBase<WeaponAsset, WeaponType>;
using WeaponBonusDataBase = GenericDataBase<WeaponBonus, WeaponType>;
using WeaponSkinDataBase = GenericDataBase<WeaponSkinBonus, WeaponSkin>;
using SkillBonusDataBase = GenericDataBase<SkillBonus, SkillBonusType>;

class GameDataBase {
public:
    WeaponDataBase weaponDataBase;
    SkillBonusDataBase skillBonusDataBase;
    WeaponBonusDataBase weaponBonusDataBase;
    WeaponSkinDataBase weaponSkinDataBase;

    // The databases read from the assets unless a test swapped them; nullptr means none.
    static GameDataBase* Instance();
    static void SetInstance(GameDataBase* database);  // not owned; nullptr: absent
    static void UseDefault();

    // Reads every data file; a bad entry is logged once (file and entry) and gets defaults or is
    // dropped, so every value of every enumeration still has an asset.
    static GameDataBase Load();
    // Authored rules the loader cannot mend: one line per problem (money and heal cards one-time).
    std::vector<std::string> CheckContent() const;
};
