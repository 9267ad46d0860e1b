#pragma once
// Stand-in for the game databases until the authored ones exist: only the look-ups the
// profile needs (per weapon its skins, per skill bonus whether it is an ally), built in code.
#include <vector>

#include "meta/databases/GameEnums.h"

struct WeaponAsset {
    WeaponType weaponType = WeaponType::Cannon;
    std::vector<WeaponSkin> availableSkins;  // the first is the default skin

    const std::vector<WeaponSkin>& AvailableSkins() const { return availableSkins; }
    bool IsSkinAvailable(WeaponSkin skin) const;
};

struct SkillBonus {
    SkillBonusType type = SkillBonusType::Ammo;
    bool isAlly = false;
    bool IsAlly() const { return isAlly; }
};

template <class TAsset>
struct StandInDataBase {
    std::vector<TAsset> assets;
    std::vector<const TAsset*> GetAllAssets() const {
        std::vector<const TAsset*> all;
        all.reserve(assets.size());
        for (const auto& asset : assets) all.push_back(&asset);
        return all;
    }
};

class GameDataBase {
public:
    StandInDataBase<WeaponAsset> weaponDataBase;
    StandInDataBase<SkillBonus> skillBonusDataBase;

    // The in-code stand-in unless a test swapped it; nullptr means no database.
    static GameDataBase* Instance();
    static void SetInstance(GameDataBase* database);  // not owned; nullptr: absent
    static void UseStandIn();

    static GameDataBase MakeStandIn();
};
