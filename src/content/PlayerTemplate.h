#pragma once
// The player object of the game scene: root handler, stats, death, bonuses, the rack of nine
// weapons with their spawners, the two finger inputs, the aim pivot and the camera rig (one FPS
// virtual camera, a brain on the main camera), and the protected zone at the wall.
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

class GameState;

namespace content {

// Per weapon type, what the player template gives it (authored data, here in code).
struct WeaponDesign {
    enum class Kind { Single, Pattern, Airstrike };
    Kind kind = Kind::Single;
    bool continuous = false;
    float minDelayBetweenShots = 0.3f;
    float velocity = 100.0f;
    int patternCount = 0;
    float angleDispersion = 0.0f;
    float recoilDelta = -0.05f;
};
const WeaponDesign& DesignOf(int weaponType);

// Builds the player at stand (the platform top), inactive while it is assembled, active on return.
engine::SceneObject& BuildPlayer(GameState* gameState, glm::vec3 stand);

}  // namespace content
