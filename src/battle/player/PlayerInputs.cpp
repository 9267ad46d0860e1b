/*
 * Turns touch callbacks into weapon fire and aim movement. The shoot input remembers in wasDown
 * that a touch has been off the interface, and a release acts only when that flag is set. The
 * control input keeps the latest drag in scaledDelta; each frame Step eases the two rotation
 * values towards it and passes them to the aim controller. Both subscribe to the pause event on
 * their first frame and drop pending input when it fires.
 */
#include "battle/player/PlayerInputs.h"

#include <algorithm>
#include <cmath>

#include "battle/player/FPSAimController.h"
#include "battle/weapons/Weapon.h"
#include "engine/time/Time.h"
#include "flow/level/PauseManager.h"

using CorvaneTools::TouchInput::FingerTouchPtr;

// [SECTION] Pause

void PauseListener::ListenToPause(engine::Component& owner) {
    PauseManager* pause = PauseManager::INSTANCE;
    // A source that is still set means the subscription exists, so a second call does not add
    // another.
    if (!pause || source.Get()) return;
    source = pause;
    engine::Ref<engine::Component> self = &owner;
    token = pause->OnPause.Subscribe([this, self](bool paused) {
        if (self.Get()) Pause(paused);
    });
}

void PauseListener::StopListeningToPause() {
    if (PauseManager* pause = source.Get()) pause->OnPause.Unsubscribe(token);
    source = nullptr;
}

// [SECTION] Shooting

void PlayerShootInput::OnDown(const FingerTouchPtr& finger) {
    if (!finger->IsOverUI) wasDown = true;
}

void PlayerShootInput::OnHeld(const FingerTouchPtr& finger) {
    if (finger->IsOverUI) return;
    // Set here as well as in OnDown, so a finger that slides off the interface while held also
    // counts.
    wasDown = true;
    Weapon* w = weapon.Get();
    if (!w) return;
    if (w->IsContinuous())
        w->Fire();
    else
        w->PrewarmFire();
}

void PlayerShootInput::OnUp(const FingerTouchPtr&) {
    // The release counts wherever it happens, once the touch has been off the interface.
    if (!wasDown) return;
    if (Weapon* w = weapon.Get()) {
        if (w->IsContinuous())
            w->StopFire();
        else
            w->Fire();
    }
    wasDown = false;
}

void PlayerShootInput::Stop() {
    if (Weapon* w = weapon.Get()) w->StopFire();
}

// Clearing wasDown both ways means a touch begun before the pause cannot fire on its release,
// unless it is seen off the interface again after play resumes.
void PlayerShootInput::Pause(bool paused) {
    if (paused) Stop();
    wasDown = false;
    SetEnabled(!paused);
}

// [SECTION] Aiming

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power of minus x without calling exp: at x = 1 it gives 1 / 2.715,
    // about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (output > target)) {
        // Landing on the target also ends the motion: output equals target here, so velocity
        // becomes 0.
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

void PlayerControlInput::OnHeld(const FingerTouchPtr& finger) {
    scaledDelta = finger->DeltaPositionCm();
}

void PlayerControlInput::OnUp(const FingerTouchPtr&) {
    scaledDelta = glm::vec2(0.0f);
}

void PlayerControlInput::OnEnabled() {
    BaseTouchInput::OnEnabled();
    xRotationValue.value = yRotationValue.value = 0.0f;
    _xVelocity = _yVelocity = 0.0f;
    scaledDelta = glm::vec2(0.0f);
}

// The spring velocities are not touched here; OnEnabled clears them, so old speed does not carry
// into the next use.
void PlayerControlInput::OnDisabled() {
    BaseTouchInput::OnDisabled();
    xRotationValue.value = yRotationValue.value = 0.0f;
    scaledDelta = glm::vec2(0.0f);
}

void PlayerControlInput::OnFrame() {
    Step(engine::Time::DeltaTime());
}

void PlayerControlInput::Step(float deltaTime) {
    xRotationValue.value =
        SmoothDamp(xRotationValue.value, scaledDelta.x, _xVelocity, xRotationValue.lerpingTimeUp, deltaTime);
    yRotationValue.value =
        SmoothDamp(yRotationValue.value, scaledDelta.y, _yVelocity, yRotationValue.lerpingTimeUp, deltaTime);
    if (FPSAimController* aim = fpsController.Get()) aim->RotateBy(xRotationValue.value, yRotationValue.value, deltaTime);
}

void PlayerControlInput::CenterAimer() {
    if (FPSAimController* aim = fpsController.Get()) aim->CenterAimer();
}

void PlayerControlInput::Pause(bool paused) {
    if (paused) {
        Stop();
    } else {
        xRotationValue.value = yRotationValue.value = 0.0f;
        scaledDelta = glm::vec2(0.0f);
    }
    SetEnabled(!paused);
}
