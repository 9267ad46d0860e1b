#pragma once
// Game-wide constants; the level driver's gates use the same numbers.
struct GlobalGameSettings {
    static constexpr int LevelPerWorld = 8;
    static constexpr int MediumTresholdWeaponUpgrade = 3;
    static constexpr int MaxWeaponUpgrade = 9;
    static constexpr int MaxEquippedWeapons = 4;
    static constexpr int SquareCrossPromoLevel = 5;
    static constexpr int AppReviewLevel = 4;
};
