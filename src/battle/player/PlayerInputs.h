#pragma once
// The player's finger: the shoot input fires the selected weapon (continuous weapons on every
// held frame, the others on release), the control input turns the aim with the smoothed drag.
// Touches over the interface never start a shot; pauses stop and disable both.
#include <glm/vec2.hpp>

#include "battle/weapons/PlayerWeapon.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/touch/BaseTouchInput.h"

class FPSAimController;
class PauseManager;
class Weapon;

// Follows PauseManager.OnPause from the first frame to destruction.
class PauseListener {
protected:
    void ListenToPause(engine::Component& owner);
    void StopListeningToPause();
    virtual void Pause(bool paused) = 0;
    virtual ~PauseListener() = default;

private:
    engine::SubscriptionToken token = 0;
    engine::Ref<PauseManager> source;
};

class PlayerShootInput : public CorvaneTools::TouchInput::BaseTouchInput, public PauseListener {
public:
    engine::Ref<Weapon> weapon;
    bool wasDown = false;

    void SetProjectileShooter(const PlayerWeapon::WeaponSwitch& change) { weapon = change.selectedWeapon; }
    void Stop();
    void Pause(bool paused) override;

    // The touch callbacks (public for the bot and tests).
    void OnDown(const CorvaneTools::TouchInput::FingerTouchPtr& finger) override;
    void OnHeld(const CorvaneTools::TouchInput::FingerTouchPtr& finger) override;
    void OnUp(const CorvaneTools::TouchInput::FingerTouchPtr& finger) override;

protected:
    void OnFirstFrame() override { ListenToPause(*this); }
    void OnDestroyed() override { StopListeningToPause(); }
};

class PlayerControlInput : public CorvaneTools::TouchInput::BaseTouchInput, public PauseListener {
public:
    struct SmoothValue {
        float value = 0.0f;
        float lerpingTimeUp = 1.0f;  // seconds
    };

    engine::Ref<FPSAimController> fpsController;
    SmoothValue xRotationValue, yRotationValue;
    glm::vec2 scaledDelta{0.0f};

    void Stop() { scaledDelta = glm::vec2(0.0f); }
    void CenterAimer();
    void Pause(bool paused) override;
    // One frame of smoothing and aiming on an explicit clock.
    void Step(float deltaTime);

    void OnHeld(const CorvaneTools::TouchInput::FingerTouchPtr& finger) override;
    void OnUp(const CorvaneTools::TouchInput::FingerTouchPtr& finger) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override { ListenToPause(*this); }
    void OnFrame() override;
    void OnDestroyed() override { StopListeningToPause(); }

private:
    float _xVelocity = 0.0f, _yVelocity = 0.0f;
};

// The engine's critically damped spring (no speed limit).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
