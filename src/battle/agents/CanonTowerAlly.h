#pragma once
// The cannon tower: a scene object that fires on its own timer, at the nearest grounded big enemy
// in range or, without one, somewhere ahead of its barrel; the rotation component beside it turns
// the barrel toward each shot. Main thread, scaled time.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

class ProjectileSpawner;

class CanonTowerAlly : public engine::Component {
public:
    engine::Ref<ProjectileSpawner> canonTowerSpawner;
    engine::Ref<engine::SceneObject> canon;  // the barrel: its forward is the shot's elevation
    float velocity = 50.0f;
    float restBetweenShot = 2.0f;  // seconds
    float angleSpread = 30.0f;     // degrees around the barrel when nothing is in range
    float maxDistanceDetectionForBigTarget = 100.0f;
    engine::RoutineHandle fireRoutine;
    engine::Event<glm::vec3> OnFire;

    void BeginBehaviour() { StartFireLoop(); }
    void EndBehaviour() { StopFireLoop(); }
    // The first shot leaves at once, then one every restBetweenShot.
    void StartFireLoop();
    void StopFireLoop();
    void Fire();

    // The barrel's forward kept in the vertical plane through d: the barrel's elevation, d's
    // bearing. A d behind or square to the barrel, where that plane gives no forward shot, takes
    // d's bearing at the barrel's elevation.
    static glm::vec3 ShotDirection(glm::vec3 barrelForward, glm::vec3 barrelUp, glm::vec3 d);

private:
    engine::Routine FireLoop();
    engine::Routine SpawnNextFrame(glm::vec3 position, glm::vec3 direction);
};

class CanonTowerRotation : public engine::Component {
public:
    float rotationDelay = 0.5f;  // seconds
    engine::Ref<engine::SceneObject> canonPivot;
    engine::Ref<CanonTowerAlly> tower;  // the one beside it when unset
    engine::Tween tween;

    // Turns the pivot to face dir's bearing (world up as up) over rotationDelay.
    void SetDirection(glm::vec3 dir);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<CanonTowerAlly> subscribed;
    engine::SubscriptionToken token = 0;
};
