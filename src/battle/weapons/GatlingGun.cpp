/*
 * Turns contact events into aiming and barrel spin. OnContact records the target and switches
 * canFire, and OnFrame reads both to aim, spin and flash or to wind down.
 */
#include "battle/weapons/GatlingGun.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ScenePhysics.h"
#include "engine/time/Time.h"

void GatlingGun::OnFirstFrame() {
    if (engine::SceneBody* body = Host().TryGetComponent<engine::SceneBody>();
        body && body->shape == engine::SceneShape::Sphere)
        body->radius = firingRange;
}

void GatlingGun::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    // Uses the speed left by the previous frame, as this frame's is set below.
    if (engine::SceneObject* barrel = go_barrel.Get())
        barrel->SetLocalRotation(barrel->LocalRotation() *
                                 glm::angleAxis(glm::radians(currentRotationSpeed * dt), glm::vec3(0, 0, 1)));
    engine::SceneObject* target = go_target.Get();
    if (canFire && target) {
        currentRotationSpeed = barrelRotationSpeed;
        const glm::vec3 at = target->Position();
        // Aiming at the target's x and z but at the turret's own height makes the base turn
        // without tilting; the gun body takes the full direction.
        if (engine::SceneObject* base = go_baseRotation.Get())
            base->LookAt(glm::vec3(at.x, Host().Position().y, at.z));
        if (engine::SceneObject* body = go_GunBody.Get()) body->LookAt(at);
        if (engine::ParticleSystem* flash = muzzelFlash.Get(); flash && !flash->IsPlaying()) flash->Play();
    } else {
        // Sheds a share of the speed per frame: at dt 0.02 that is 20 percent, so 100 becomes 80,
        // then 64.
        currentRotationSpeed = glm::mix(currentRotationSpeed, 0.0f, dt * 10.0f);
        if (engine::ParticleSystem* flash = muzzelFlash.Get(); flash && flash->IsEmitting()) flash->Stop();
    }
}

void GatlingGun::OnContact(const engine::SceneContact& contact) {
    engine::SceneObject* other = contact.other.Get();
    if (!other || other->Tag() != "Enemy") return;
    if (contact.phase == engine::ContactPhase::Enter) {
        go_target = other;
        canFire = true;
    } else if (contact.phase == engine::ContactPhase::Exit) {
        canFire = false;
    }
}
