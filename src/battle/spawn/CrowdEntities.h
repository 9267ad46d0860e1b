#pragma once
// The few entity components the crowd spawners and the crowd-end check touch, and the switch
// that refuses new entities once the level's entities have been cleared. The battle module
// brings the full component set; this header is the one place that will point at it.
#include <glm/vec3.hpp>

namespace CrowdEntities {

struct EnemyTag {
    bool isBigEnemy = false;
    bool isChest = false;
};
struct ChestTag {};
struct Health {
    float Value = 0.0f;  // <= 0 kills at the next removal pass
};
struct MoveSpeed {
    float Value = 0.0f;  // units per second along MoveForward
};
struct MoveForward {
    glm::vec3 forwardDirection{0.0f};
};

// False from ClearAll until the next game scene builds its spawners: a batch still spreading
// in the frame of a reload must not leave entities for the next level.
struct CreationGate {
    static inline bool allowed = true;
};

}  // namespace CrowdEntities
