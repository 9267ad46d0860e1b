#pragma once
// Stand-in for the game databases until the authored ones exist: the weapon assets (read from
// Weapons/<name>.json), one skin card per skin (its model and projectile set by the content),
// and per skill bonus whether it is an ally.
#include <vector>

#include "foundation/pool/ObjectTemplate.h"
#include "meta/databases/GameEnums.h"
#include "meta/databases/WeaponAsset.h"

// The card of one skin: its weapon model and the projectile it swaps in (both may be empty).
struct WeaponSkinBonus {
    WeaponSkin skin = WeaponSkin::CannonBase;
    TemplateRef skinTemplate;
    TemplateRef specificProjectile;

    WeaponSkin Skin() const { return skin; }
    const TemplateRef& SkinTemplate() const { return skinTemplate; }
    const TemplateRef& SpecificProjectile() const { return specificProjectile; }
};

struct SkillBonus {
    SkillBonusType type = SkillBonusType::Ammo;
    bool isAlly = false;
    bool IsAlly() const { return isAlly; }
};

template <class TAsset, class TEnum>
struct StandInDataBase {
    std::vector<TAsset> assets;
    std::vector<const TAsset*> GetAllAssets() const {
        std::vector<const TAsset*> all;
        all.reserve(assets.size());
        for (const auto& asset : assets) all.push_back(&asset);
        return all;
    }
    // The asset at the value's position, or nullptr.
    TAsset* GetAssetFromType(TEnum type) {
        const auto index = static_cast<std::size_t>(type);
        return index < assets.size() ? &assets[index] : nullptr;
    }
};

class GameDataBase {
public:
    StandInDataBase<WeaponAsset, WeaponType> weaponDataBase;
    StandInDataBase<SkillBonus, SkillBonusType> skillBonusDataBase;
    StandInDataBase<WeaponSkinBonus, WeaponSkin> weaponSkinDataBase;

    // The in-code stand-in unless a test swapped it; nullptr means no database.
    static GameDataBase* Instance();
    static void SetInstance(GameDataBase* database);  // not owned; nullptr: absent
    static void UseStandIn();

    static GameDataBase MakeStandIn();
};
