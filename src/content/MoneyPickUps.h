#pragma once
// Money pick-ups of the battlefield: gold coins hanging over the field, each inside a magnet
// zone. The player reaches them with the aim: a coin whose zone the aim line crosses is pulled
// toward the player and taken when it comes within the player's collector, and one money icon
// flies from it to the counter.
#include <array>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

class GameState;

namespace content {

// Scene-body layers: coins meet only the collector, magnet zones only the aim line, so nothing
// else on the field touches them and they do not touch each other.
inline constexpr int kPickUpLayer = 14;
inline constexpr int kMagnetLayer = 15;
inline constexpr int kCollectorLayer = 16;
inline constexpr int kReachLayer = 17;

inline constexpr int kCoinValue = 10;            // money per coin
inline constexpr float kCoinRadius = 0.9f;       // the coin's body
inline constexpr float kMagnetRadius = 4.0f;     // how near the aim must pass
inline constexpr float kMagnetSeconds = 0.6f;    // the pull toward the player
inline constexpr float kCollectorRadius = 10.0f;  // taken this near the player's eye
inline constexpr float kReach = 110.0f;          // the aim line's length, past the spawn side

// Where each level design's coins hang: off the middle of the view, before the crowds come.
inline constexpr std::array<glm::vec3, 3> kCoinSpots{{{-8.0f, 4.0f, 36.0f}, {9.0f, 5.5f, 50.0f}, {-4.0f, 7.0f, 68.0f}}};

// The coins under a level design's root.
void BuildMoneyPickUps(engine::SceneObject& levelDesign);
// One coin at a local position of parent.
engine::SceneObject& BuildGoldCoin(engine::SceneObject& parent, glm::vec3 at);
// The player's reach (the aim line) and collector, under the aim pivot at the eye.
void AddPickUpCollectors(engine::SceneObject& aimPivot, GameState* gameState);

}  // namespace content
