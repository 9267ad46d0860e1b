#pragma once
// The dead bodies the death pass leaves: an exploded soldier (or horse) and a burning one.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class ExplodedEnemy : public engine::Component {
public:
    glm::vec3 offset{0.0f};  // added to where the horse body lies
};

class FiredEnemy : public engine::Component {
public:
    float lifeTime = 3.0f;  // seconds before the body goes back to its pool
    virtual void PlayFireDeath() {}
};
