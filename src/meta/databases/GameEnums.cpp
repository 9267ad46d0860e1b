#include "meta/databases/GameEnums.h"

namespace {

// A weapon missing here would be reported as "?" by the bonus choice.
constexpr engine::EnumName<WeaponType> kWeaponTypes[] = {
    {WeaponType::Cannon, "Cannon"},
    {WeaponType::Gatling, "Gatling"},
    {WeaponType::Nuke, "Nuke"},
    {WeaponType::FlameThrower, "FlameThrower"},
    {WeaponType::AirBombing, "AirBombing"},
    {WeaponType::Laser, "Laser"},
    {WeaponType::Bow, "Bow"},
    {WeaponType::GrenadeLauncher, "GrenadeLauncher"},
    {WeaponType::TrapGun, "TrapGun"},
};

// Skin cards are added in this row order and then found by enum value, so row and value must
// match: LaserBase is value 12 and must stay the thirteenth row. A missing or swapped row would
// hand out another skin's card.
constexpr engine::EnumName<WeaponSkin> kWeaponSkins[] = {
    {WeaponSkin::CannonBase, "CannonBase"},
    {WeaponSkin::Cannon01, "Cannon01"},
    {WeaponSkin::Cannon02, "Cannon02"},
    {WeaponSkin::GatlinBase, "GatlinBase"},
    {WeaponSkin::Gatlin01, "Gatlin01"},
    {WeaponSkin::Gatlin02, "Gatlin02"},
    {WeaponSkin::NukeBase, "NukeBase"},
    {WeaponSkin::Nuke01, "Nuke01"},
    {WeaponSkin::Nuke02, "Nuke02"},
    {WeaponSkin::FlamethrowerBase, "FlamethrowerBase"},
    {WeaponSkin::Flamethrower01, "Flamethrower01"},
    {WeaponSkin::Flamethrower02, "Flamethrower02"},
    {WeaponSkin::LaserBase, "LaserBase"},
    {WeaponSkin::Laser01, "Laser01"},
    {WeaponSkin::Laser02, "Laser02"},
    {WeaponSkin::AirBombingBase, "AirBombingBase"},
    {WeaponSkin::AirBombing01, "AirBombing01"},
    {WeaponSkin::AirBombing02, "AirBombing02"},
    {WeaponSkin::BowBase, "BowBase"},
    {WeaponSkin::Bow01, "Bow01"},
    {WeaponSkin::Bow02, "Bow02"},
    {WeaponSkin::GrenadeLauncherBase, "GrenadeLauncherBase"},
    {WeaponSkin::GrenadeLauncher01, "GrenadeLauncher01"},
    {WeaponSkin::GrenadeLauncher02, "GrenadeLauncher02"},
    {WeaponSkin::TrapGunBase, "TrapGunBase"},
    {WeaponSkin::TrapGun01, "TrapGun01"},
    {WeaponSkin::TrapGun02, "TrapGun02"},
};

// The same rule holds here, as the skill cards are built from these rows: Heal is value 2 and sits
// in the third row.
constexpr engine::EnumName<SkillBonusType> kSkillBonusTypes[] = {
    {SkillBonusType::Ammo, "Ammo"},
    {SkillBonusType::Damage, "Damage"},
    {SkillBonusType::Heal, "Heal"},
    {SkillBonusType::Reload, "Reload"},
    {SkillBonusType::Currency, "Currency"},
    {SkillBonusType::CurrencyMax, "CurrencyMax"},
    {SkillBonusType::KnightAlly, "KnightAlly"},
    {SkillBonusType::ArcherAlly, "ArcherAlly"},
    {SkillBonusType::GiantAlly, "GiantAlly"},
    {SkillBonusType::BarrierAlly, "BarrierAlly"},
    {SkillBonusType::CanonTowerAlly, "CanonTowerAlly"},
};

}  // namespace

// The argument only selects the overload and its value is ignored, so callers can pass
// WeaponType{}. The span points at static data and stays valid.
std::span<const engine::EnumName<WeaponType>> EnumNames(WeaponType) {
    return kWeaponTypes;
}
std::span<const engine::EnumName<WeaponSkin>> EnumNames(WeaponSkin) {
    return kWeaponSkins;
}
std::span<const engine::EnumName<SkillBonusType>> EnumNames(SkillBonusType) {
    return kSkillBonusTypes;
}
