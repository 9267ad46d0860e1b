#pragma once
// The names of the placeholder interface sprites (assets/Sprites/<name>.png, written by
// scripts/make-sprites). Sprites the game tints are drawn white: give the image its colour.
#include <string>

#include "meta/databases/GameEnums.h"

namespace HudSprites {

inline constexpr const char* HealthBarBack = "HealthBarBack";
inline constexpr const char* HealthBarFill = "HealthBarFill";  // tinted, filled horizontally
inline constexpr const char* HealthBarFrame = "HealthBarFrame";
inline constexpr const char* TimerPanel = "TimerPanel";
inline constexpr const char* KillPanel = "KillPanel";
inline constexpr const char* IconClock = "IconClock";
inline constexpr const char* IconSkull = "IconSkull";
inline constexpr const char* IconHeart = "IconHeart";
inline constexpr const char* Crosshair = "Crosshair";  // tinted
inline constexpr const char* WaveBanner = "WaveBanner";
inline constexpr const char* WeaponSlot = "WeaponSlot";
inline constexpr const char* WeaponSlotSelected = "WeaponSlotSelected";
inline constexpr const char* ReloadFill = "ReloadFill";  // tinted, filled vertically over the slot
inline constexpr const char* InfiniteAmmo = "InfiniteAmmo";
inline constexpr const char* ButtonGreen = "ButtonGreen";
inline constexpr const char* ButtonOrange = "ButtonOrange";
inline constexpr const char* ButtonBlue = "ButtonBlue";
inline constexpr const char* ButtonGrey = "ButtonGrey";
inline constexpr const char* CardFrame = "CardFrame";
inline constexpr const char* CardFrameGold = "CardFrameGold";
inline constexpr const char* IconCoin = "IconCoin";
inline constexpr const char* IconKey = "IconKey";
inline constexpr const char* StarFrame = "StarFrame";
inline constexpr const char* StarFill = "StarFill";  // tinted by the grade's tier

// "Weapon_Cannon" ... "Weapon_TrapGun"; an unknown value gives "Weapon_", which is not found
// and draws the image's plain colour.
std::string WeaponIcon(WeaponType weapon);

}  // namespace HudSprites
