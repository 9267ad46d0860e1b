/*
 * Runs a tower that fires from a repeating routine, and a companion that turns the pivot toward
 * each shot. Firing aims at the nearest grounded enemy or at a random spread, fits that aim to the
 * barrel's elevation, queues the projectile and raises OnFire, which the companion answers with a
 * tween. The projectile keeps the position and direction taken when the tower fired, so the turn
 * that starts meanwhile does not alter it.
 */
#include "battle/agents/CanonTowerAlly.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "battle/agents/SingleAlly.h"
#include "battle/damage/BattleMath.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "engine/core/Log.h"
#include "foundation/utils/MathExtension.h"

namespace {

constexpr float kTiny = 1e-6f;

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

// [SECTION] CanonTowerAlly

void CanonTowerAlly::StartFireLoop() {
    // Stopping first keeps a second call from leaving two loops firing side by side.
    StopFireLoop();
    fireRoutine = StartRoutine(FireLoop());
}

void CanonTowerAlly::StopFireLoop() {
    if (!fireRoutine.IsNull()) StopRoutine(fireRoutine);
    fireRoutine = {};
}

engine::Routine CanonTowerAlly::FireLoop() {
    for (;;) {
        Fire();
        co_await engine::WaitSeconds{restBetweenShot};
    }
}

glm::vec3 CanonTowerAlly::ShotDirection(glm::vec3 barrelForward, glm::vec3 barrelUp, glm::vec3 d) {
    glm::vec3 shot = barrelForward;
    // This is the normal of the plane that holds the barrel's up and d; taking away the barrel's
    // part along it leaves the forward inside that plane. Forward (0,0,1), up (0,1,0) and d
    // (1,0,1) give the normal (1,0,-1) and the shot (0.5,0,0.5). When up and d are parallel the
    // normal vanishes and the forward stays as it was.
    const glm::vec3 normal = glm::cross(barrelUp, d);
    const float normalLength = glm::length(normal);
    if (normalLength > kTiny) {
        const glm::vec3 n = normal / normalLength;
        shot = barrelForward - n * glm::dot(barrelForward, n);
    }
    const glm::vec3 bearing = Flat(d);
    const float bearingLength = glm::length(bearing);
    if (!(bearingLength > kTiny)) return shot;  // straight above or below: the barrel as it is
    // The plane's forward can point away from d (a target behind the barrel) or vanish (square
    // to it): then the barrel's elevation along d's bearing.
    if (glm::dot(Flat(shot), bearing) > kTiny * bearingLength) return shot;
    const float forwardLength = glm::length(barrelForward);
    if (!(forwardLength > kTiny)) return d;
    // Height over length is the sine of the elevation; the clamp keeps rounding from putting a
    // negative number under the root. A level barrel facing +z with its target at -z gives sine 0,
    // cosine 1 and a shot along -z.
    const float sine = glm::clamp(barrelForward.y / forwardLength, -1.0f, 1.0f);
    const float cosine = std::sqrt(1.0f - sine * sine);
    return bearing / bearingLength * cosine + glm::vec3(0.0f, sine, 0.0f);
}

void CanonTowerAlly::Fire() {
    engine::SceneObject* barrel = canon.Get();
    if (!barrel) {
        engine::Log::Error(Name() + ": the tower has no barrel; it does not fire");
        StopFireLoop();
        return;
    }
    const glm::vec3 from = barrel->Position();
    // The search compares squared distances, so the range is squared too: 100 becomes 10000.
    const SingleEnemy* target = SingleAlly::NearestGroundedEnemy(
        from, maxDistanceDetectionForBigTarget * maxDistanceDetectionForBigTarget);
    const glm::vec3 d = target ? target->Host().Position() - from
                               : Tinkerkit::MathExtension::RandomVector3(true, barrel->Forward(), angleSpread);
    const glm::vec3 shot = ShotDirection(barrel->Forward(), barrel->Up(), d);
    const float length = glm::length(shot);
    // Projection can shorten the vector, so it is normalised before launch. A near-zero shot
    // spawns no projectile, though listeners are still told.
    if (length > kTiny) StartRoutine(SpawnNextFrame(from, shot / length));
    OnFire.Invoke(shot);
}

engine::Routine CanonTowerAlly::SpawnNextFrame(glm::vec3 position, glm::vec3 direction) {
    co_await engine::WaitSeconds{0.0};
    if (ProjectileSpawner* spawner = canonTowerSpawner.Get())
        spawner->SpawnProjectile(position, LookRotation(direction), direction, velocity);
}

// [SECTION] CanonTowerRotation

void CanonTowerRotation::OnEnabled() {
    if (!tower.Get()) tower = Host().TryGetComponent<CanonTowerAlly>();
    // The tower subscribed to is kept apart from the public field, so changing that field later
    // cannot send the unsubscribe to another tower.
    subscribed = tower;
    if (CanonTowerAlly* t = subscribed.Get()) token = t->OnFire.Subscribe([this](glm::vec3 dir) { SetDirection(dir); });
}

void CanonTowerRotation::OnDisabled() {
    // A token, not a Subscription: the tower may be gone first when the scene goes.
    if (CanonTowerAlly* t = subscribed.Get()) t->OnFire.Unsubscribe(token);
    subscribed = nullptr;
    token = 0;
}

void CanonTowerRotation::SetDirection(glm::vec3 dir) {
    // The running turn is killed first, so two tweens do not drive the pivot against each other.
    if (tween.IsActive()) tween.Kill();
    engine::SceneObject* pivot = canonPivot.Get();
    const glm::vec3 bearing = Flat(dir);
    if (!pivot || !(glm::length(bearing) > kTiny)) return;
    // The pivot may go while the tween runs, so the callbacks look it up through a Ref each time
    // instead of holding a raw pointer.
    const engine::Ref<engine::SceneObject> ref = pivot;
    tween = engine::Tweens::Main()
                .Rotation([ref] { return ref.Get() ? ref.Get()->Rotation() : glm::quat(1, 0, 0, 0); },
                          [ref](glm::quat q) {
                              if (engine::SceneObject* p = ref.Get()) p->SetRotation(q);
                          },
                          LookRotation(bearing), rotationDelay)
                .SetAlive([ref] { return ref.Get() != nullptr; });
}
