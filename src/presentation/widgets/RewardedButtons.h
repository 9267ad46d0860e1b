#pragma once
// Buttons that follow the ad-state watcher's rewarded availability (services/ads/AdsManager):
// a base that subscribes while enabled and plays the video on click, a sprite-switching button
// whose "not available" icon turns in steps, and a yes/no offer whose refusal shows up after a
// delay. They act only where a scene places them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace CorvaneTools::NimboAds {

class AdsManager;

class RewardedButton : public engine::Component {
public:
    using ClickAfterRewardedEvent = engine::Event<bool>;
    engine::Event<> OnClickBeforeRewarded;
    ClickAfterRewardedEvent OnClickAfterRewarded;

    virtual void OnClick();
    virtual void OnRewardedVideoAvailable() = 0;
    virtual void OnRewardedVideoNotAvailable() = 0;
    void DebugOnRewardedVideoAvailable() { OnRewardedVideoAvailable(); }
    void DebugOnRewardedVideoNotAvailable() { OnRewardedVideoNotAvailable(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<AdsManager> subscribedTo;
    engine::Subscription available;
    engine::Subscription notAvailable;
};

namespace RewardedButtons {

enum class RotationDirections { Right = 0, Left = 1 };

class RewardedButtonSwitchSprite : public RewardedButton {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    std::string spriteVideoAvailable;
    std::string spriteVideoNotAvailable;
    bool rotateVideoNotAvailable = false;
    engine::Tween rotateTweener;
    float rotateSpeed = 1.0f;  // seconds per turn
    int rotateStep = 8;        // steps per turn
    RotationDirections rotationDirection = RotationDirections::Right;
    engine::Ref<engine::Image> imageProgression;
    bool autoProgression = false;
    float autoProgressionDuration = 3.0f;
    engine::Tween progressionTween;
    bool showProgression = false;

    void StartProgression(float duration);
    void ShowProgression();
    void OnRewardedVideoAvailable() override;
    void OnRewardedVideoNotAvailable() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    float rotateValue = 0.0f;
};

}  // namespace RewardedButtons

class ButtonYesNoRewarded : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> noButtonCanvasGroup;
    float noButtonDelay = 1.0f;  // real seconds before the refusal shows
    engine::Event<> OnNo;
    engine::Event<> OnYesBeforeRewarded;
    engine::Event<bool> OnYesAfterRewarded;

    void OnClickNo() { OnNo.Invoke(); }
    void OnClickYesBeforeRewarded() { OnYesBeforeRewarded.Invoke(); }
    void OnClickYesAfterRewarded(bool result) { OnYesAfterRewarded.Invoke(result); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Tween reveal;
};

}  // namespace CorvaneTools::NimboAds
