#pragma once
// The battle's collision categories (belongs-to and collides-with bits). The ray-cast spawner casts
// as Ray against the layer of what it looks for: enemies and shields on Enemy, trees and ground on
// Environment.
#include <cstdint>

namespace CollisionLayers {
inline constexpr uint32_t Environment = 1u << 0;  // ground, mountains, trees
inline constexpr uint32_t Ray = 1u << 1;          // the ray-cast spawner's casts
inline constexpr uint32_t Enemy = 1u << 2;        // enemies and shields
inline constexpr uint32_t Projectile = 1u << 3;
inline constexpr uint32_t Zone = 1u << 4;  // the protected zone and its pre-zone
inline constexpr uint32_t Ally = 1u << 5;
}  // namespace CollisionLayers
