#pragma once
// A stand-alone turret: it turns toward an enemy that enters its range sphere, spins its barrel up
// and flashes while one is in, and winds down when it leaves. Nothing in the game places it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"

class GatlingGun : public engine::Component {
public:
    engine::Ref<engine::SceneObject> go_target;
    engine::Ref<engine::SceneObject> go_baseRotation;
    engine::Ref<engine::SceneObject> go_GunBody;
    engine::Ref<engine::SceneObject> go_barrel;
    float barrelRotationSpeed = 0.0f;  // degrees per second
    float currentRotationSpeed = 0.0f;
    float firingRange = 0.0f;
    engine::Ref<engine::ParticleSystem> muzzelFlash;
    bool canFire = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContact(const engine::SceneContact& contact) override;
};
