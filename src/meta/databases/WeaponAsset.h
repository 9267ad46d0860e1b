#pragma once
// One weapon's data: what the arsenal shows, its flat magazine bonus, its skins and its stats per
// upgrade level (index = level, ten levels 0..9). Loaded from Weapons/<WeaponType name>.json.
#include <string>
#include <vector>

#include "meta/databases/GameEnums.h"

struct WeaponUpgrade {
    int damage = 1;
    int magasineSize = 1;
    float reloadCooldown = 1.0f;  // seconds of unscaled time

    template <class V>
    void Visit(V& v) {
        v.Field("damage", damage);
        v.Field("magasineSize", magasineSize);
        v.Field("reloadCooldown", reloadCooldown);
    }
};

class WeaponAsset {
public:
    using WeaponUpgrade = ::WeaponUpgrade;

    WeaponType weaponType = WeaponType::Cannon;
    std::string weaponIcon;
    std::string title;
    bool useAmmoCount = true;
    int baseDamage = 1;
    int baseMagazineSize = 1;
    float baseReloadCooldown = 1.0f;
    int magasineFlatBonus = 0;
    int rvNeededToUnlock = 0;
    std::vector<WeaponUpgrade> upgrades;
    std::vector<WeaponSkin> availableSkins;  // the first is the default skin

    // The stats of a level: none for an empty table, level 0 below it, the last level above it
    // (each case logged).
    const WeaponUpgrade* GetUpgrade(int level) const;
    const WeaponUpgrade* baseUpgrade() const { return GetUpgrade(0); }
    WeaponSkin DefaultSkin() const { return availableSkins.empty() ? WeaponSkin::CannonBase : availableSkins[0]; }
    const std::vector<WeaponSkin>& AvailableSkins() const { return availableSkins; }
    bool IsSkinAvailable(WeaponSkin skin) const;
    bool IsWeapon() const { return true; }

    // Authoring: ten entries when the table is empty, then every entry gets the base values.
    void PrefillUpgrades();
    // Values a file may get wrong (NaN, negative) are replaced by the nearest sound ones: one line
    // per asset names them. Answers whether anything was replaced.
    bool Sanitise(const std::string& source);

    template <class V>
    void Visit(V& v) {
        v.Field("weaponType", weaponType);
        v.Field("weaponIcon", weaponIcon);
        v.Field("title", title);
        v.Field("useAmmoCount", useAmmoCount);
        v.Field("baseDamage", baseDamage);
        v.Field("baseMagazineSize", baseMagazineSize);
        v.Field("baseReloadCooldown", baseReloadCooldown);
        v.Field("magasineFlatBonus", magasineFlatBonus);
        v.Field("rvNeededToUnlock", rvNeededToUnlock);
        v.Field("upgrades", upgrades);
        v.Field("availableSkins", availableSkins);
    }
};

// The weapon's asset path in the resource store: "Weapons/Gatling" and so on.
std::string WeaponAssetPath(WeaponType type);
