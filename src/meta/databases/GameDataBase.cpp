#include "meta/databases/GameDataBase.h"

#include <algorithm>

namespace {

GameDataBase& StandIn() {
    static GameDataBase database = GameDataBase::MakeStandIn();
    return database;
}

GameDataBase* current = &StandIn();

}  // namespace

bool WeaponAsset::IsSkinAvailable(WeaponSkin skin) const {
    return std::find(availableSkins.begin(), availableSkins.end(), skin) != availableSkins.end();
}

GameDataBase* GameDataBase::Instance() {
    return current;
}
void GameDataBase::SetInstance(GameDataBase* database) {
    current = database;
}
void GameDataBase::UseStandIn() {
    current = &StandIn();
}

GameDataBase GameDataBase::MakeStandIn() {
    // Skin blocks by weapon: the skin enumeration puts the laser before the air bombing.
    static constexpr WeaponSkin kBaseSkin[kWeaponTypeCount] = {
        WeaponSkin::CannonBase,       WeaponSkin::GatlinBase,          WeaponSkin::NukeBase,
        WeaponSkin::FlamethrowerBase, WeaponSkin::AirBombingBase,      WeaponSkin::LaserBase,
        WeaponSkin::BowBase,          WeaponSkin::GrenadeLauncherBase, WeaponSkin::TrapGunBase,
    };
    GameDataBase database;
    for (int i = 0; i < kWeaponTypeCount; ++i) {
        WeaponAsset asset;
        asset.weaponType = static_cast<WeaponType>(i);
        int base = static_cast<int>(kBaseSkin[i]);
        for (int k = 0; k < 3; ++k) asset.availableSkins.push_back(static_cast<WeaponSkin>(base + k));
        database.weaponDataBase.assets.push_back(asset);
    }
    for (const auto& entry : EnumNames(SkillBonusType{})) {
        SkillBonusType type = entry.value;
        bool ally = type == SkillBonusType::KnightAlly || type == SkillBonusType::ArcherAlly ||
                    type == SkillBonusType::GiantAlly || type == SkillBonusType::BarrierAlly ||
                    type == SkillBonusType::CanonTowerAlly;
        database.skillBonusDataBase.assets.push_back({type, ally});
    }
    return database;
}
