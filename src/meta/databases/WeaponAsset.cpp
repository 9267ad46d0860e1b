/*
 * Serves a weapon's stats by level and repairs or fills the table they come from. GetUpgrade hands
 * out pointers into upgrades, so they last only until that vector is resized or replaced. Sanitise
 * passes each stat through the Fix helpers, which correct it in place and collect their findings
 * in one shared text.
 */
#include "meta/databases/WeaponAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

const WeaponUpgrade* WeaponAsset::GetUpgrade(int level) const {
    if (upgrades.empty()) {
        engine::Log::Error("upgrades list is empty, at list put one, return null");
        return nullptr;
    }
    if (level < 0) {
        engine::Log::Error("no negative upgrade, return max upgrade available");
        return &upgrades.front();
    }
    if (level >= static_cast<int>(upgrades.size())) {
        engine::Log::Info("no upgrade at this level, too high, return max upgrade available");
        return &upgrades.back();
    }
    return &upgrades[static_cast<std::size_t>(level)];
}

bool WeaponAsset::IsSkinAvailable(WeaponSkin skin) const {
    return std::find(availableSkins.begin(), availableSkins.end(), skin) != availableSkins.end();
}

// Existing entries are overwritten too, so hand-tuned levels are lost; a table that already has
// entries keeps its length.
void WeaponAsset::PrefillUpgrades() {
    if (upgrades.empty()) upgrades.resize(10);
    for (WeaponUpgrade& upgrade : upgrades) {
        upgrade.damage = baseDamage;
        upgrade.magasineSize = baseMagazineSize;
        upgrade.reloadCooldown = baseReloadCooldown;
    }
}

namespace {
// Appends to what, so several repairs share one line: a baseDamage of -5 adds "baseDamage -5 ->
// 0".
bool FixInt(int& value, std::string& what, const std::string& name) {
    if (value >= 0) return false;
    what += (what.empty() ? "" : ", ") + name + " " + std::to_string(value) + " -> 0";
    value = 0;
    return true;
}
bool FixFloat(float& value, std::string& what, const std::string& name) {
    // isfinite also rejects infinities, which the sign test alone would let through when positive.
    if (std::isfinite(value) && value >= 0.0f) return false;
    what += (what.empty() ? "" : ", ") + name + " " + (std::isnan(value) ? std::string("NaN") : std::to_string(value)) +
            " -> 0";
    value = 0.0f;
    return true;
}
}  // namespace

bool WeaponAsset::Sanitise(const std::string& source) {
    std::string what;
    FixInt(baseDamage, what, "baseDamage");
    FixInt(baseMagazineSize, what, "baseMagazineSize");
    FixFloat(baseReloadCooldown, what, "baseReloadCooldown");
    FixInt(magasineFlatBonus, what, "magasineFlatBonus");
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const std::string at = "upgrades[" + std::to_string(i) + "].";
        FixInt(upgrades[i].damage, what, at + "damage");
        FixInt(upgrades[i].magasineSize, what, at + "magasineSize");
        FixFloat(upgrades[i].reloadCooldown, what, at + "reloadCooldown");
    }
    // The collected text doubles as the flag: it stays empty exactly when no helper changed a
    // value.
    if (what.empty()) return false;
    engine::Log::Warning(source + ": bad weapon stats replaced: " + what);
    return true;
}

std::string WeaponAssetPath(WeaponType type) {
    for (const auto& entry : EnumNames(WeaponType{}))
        if (entry.value == type) return "Weapons/" + std::string(entry.name);
    // Reached when the type has no entry in the name table.
    return "Weapons/Unknown";
}
