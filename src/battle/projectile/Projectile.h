#pragma once
// The scene-side twin of a projectile entity: what the spawner and the contact pipeline call.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class Projectile : public engine::Component {
public:
    bool hasBeenHit = false;
    virtual void Begin() { hasBeenHit = false; }
    virtual void OnFirstHit(bool /*hitBigEnemy*/) {}
    virtual void UpdateProjectile(glm::vec3 position) { Host().SetPosition(position); }
};
