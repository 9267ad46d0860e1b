#include "meta/databases/GameDataBase.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {

GameDataBase& StandIn() {
    static GameDataBase database = GameDataBase::MakeStandIn();
    return database;
}

// The stand-in is built on first use: it reads files, so not during static initialisation.
GameDataBase* current = nullptr;
// Kept apart from the pointer so that a null database can be set on purpose.
bool useStandIn = true;

}  // namespace

GameDataBase* GameDataBase::Instance() {
    return useStandIn ? &StandIn() : current;
}
void GameDataBase::SetInstance(GameDataBase* database) {
    current = database;
    useStandIn = false;
}
void GameDataBase::UseStandIn() {
    useStandIn = true;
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
        const auto type = static_cast<WeaponType>(i);
        const std::string path = WeaponAssetPath(type);
        WeaponAsset asset;
        if (const WeaponAsset* loaded = engine::Resources::Default().Load<WeaponAsset>(path)) {
            asset = *loaded;
            asset.Sanitise(path);
        } else {
            // The asset is still added below, since a gap would shift every later weapon to the
            // wrong position.
            engine::Log::Error(path + ": no weapon asset; the weapon keeps its authored stats");
        }
        // The loop index decides the type, whatever the file says, so type and position agree.
        asset.weaponType = type;
        if (asset.availableSkins.empty()) {
            // Air bombing is weapon 4 but its skins start at 15, giving 15, 16 and 17; 3 * i would
            // give 12, the laser's block.
            const int base = static_cast<int>(kBaseSkin[i]);
            for (int k = 0; k < 3; ++k) asset.availableSkins.push_back(static_cast<WeaponSkin>(base + k));
        }
        database.weaponDataBase.assets.push_back(std::move(asset));
    }
    for (const auto& entry : EnumNames(WeaponSkin{})) database.weaponSkinDataBase.assets.push_back({entry.value, {}, {}});
    for (const auto& entry : EnumNames(SkillBonusType{})) {
        SkillBonusType type = entry.value;
        bool ally = type == SkillBonusType::KnightAlly || type == SkillBonusType::ArcherAlly ||
                    type == SkillBonusType::GiantAlly || type == SkillBonusType::BarrierAlly ||
                    type == SkillBonusType::CanonTowerAlly;
        database.skillBonusDataBase.assets.push_back({type, ally});
    }
    return database;
}
