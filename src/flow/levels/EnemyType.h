#pragma once
// The enemy kinds; also the index of a spawner in a world's spawner group.
#include <array>
#include <span>

#include "engine/data/Fields.h"

enum class EnemyType {
    Basic = 0,
    Medium = 1,
    HalfBoss = 2,
    Boss = 3,
    Kamikaze = 4,
    Flying = 5,
    Horseman = 6,
    Shieldman = 7,
    Catapult = 8
};

inline std::span<const engine::EnumName<EnemyType>> EnumNames(EnemyType) {
    static constexpr std::array<engine::EnumName<EnemyType>, 9> names{{
        {EnemyType::Basic, "Basic"},
        {EnemyType::Medium, "Medium"},
        {EnemyType::HalfBoss, "HalfBoss"},
        {EnemyType::Boss, "Boss"},
        {EnemyType::Kamikaze, "Kamikaze"},
        {EnemyType::Flying, "Flying"},
        {EnemyType::Horseman, "Horseman"},
        {EnemyType::Shieldman, "Shieldman"},
        {EnemyType::Catapult, "Catapult"},
    }};
    return names;
}

inline constexpr int kEnemyTypeCount = 9;

// Kinds that stand for one large body each (a scene-side agent or a heavy entity); waves
// of them come in tens, not hundreds.
inline constexpr bool IsBigEnemy(EnemyType type) {
    return type == EnemyType::HalfBoss || type == EnemyType::Boss || type == EnemyType::Horseman ||
           type == EnemyType::Catapult;
}
