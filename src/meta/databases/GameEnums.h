#pragma once
// The three enumerations the saves, the battle and the meta screens share. Values are
// positions and are stored as integers in save files: never reorder them.
#include <span>

#include "engine/data/Fields.h"

enum class WeaponType {
    Cannon = 0,
    Gatling,
    Nuke,
    FlameThrower,
    AirBombing,
    Laser,
    Bow,
    GrenadeLauncher,
    TrapGun
};
inline constexpr int kWeaponTypeCount = 9;

// Three per weapon (base, 01, 02); the laser skins come before the air-bombing ones.
enum class WeaponSkin {
    CannonBase = 0,
    Cannon01,
    Cannon02,
    GatlinBase,
    Gatlin01,
    Gatlin02,
    NukeBase,
    Nuke01,
    Nuke02,
    FlamethrowerBase,
    Flamethrower01,
    Flamethrower02,
    LaserBase,
    Laser01,
    Laser02,
    AirBombingBase,
    AirBombing01,
    AirBombing02,
    BowBase,
    Bow01,
    Bow02,
    GrenadeLauncherBase,
    GrenadeLauncher01,
    GrenadeLauncher02,
    TrapGunBase,
    TrapGun01,
    TrapGun02,
};

enum class SkillBonusType {
    Ammo = 0,
    Damage,
    Heal,
    Reload,
    Currency,
    CurrencyMax,
    KnightAlly,
    ArcherAlly,
    GiantAlly,
    BarrierAlly,
    CanonTowerAlly,
};

std::span<const engine::EnumName<WeaponType>> EnumNames(WeaponType);
std::span<const engine::EnumName<WeaponSkin>> EnumNames(WeaponSkin);
std::span<const engine::EnumName<SkillBonusType>> EnumNames(SkillBonusType);
