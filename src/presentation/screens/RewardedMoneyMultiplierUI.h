#pragma once
// The multiplier minigame of the victory and offline-earnings screens: a needle swings over
// ranges of multipliers until the video button stops it; the multiplier under the needle is what
// a watched video multiplies the reward by.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class ScaleTween;

class RewardedMoneyMultiplierUI : public engine::Component {
public:
    struct MultiplierRange {
        float multiplier = 1.0f;
        glm::vec2 range{0.0f};  // lowest and highest needle time, both inclusive
    };

    engine::Ref<engine::SceneObject> minigame;
    engine::Ref<engine::Button> minigameButton;
    engine::Ref<engine::SceneObject> rvButton, nothanksButton;
    engine::Ref<engine::Text> finalBonus_txt;
    engine::Ref<ScaleTween> finalMoneyTween;
    engine::Ref<engine::Text> rvMoneyRewardText, rvMultiplierRewardText;
    // The needle's animation: placed along its track by the needle time while enabled.
    engine::Ref<engine::RectTransform> needle;
    float needleTrack = 0.0f;  // interface units from time 0 (the needle's anchor) to time 1
    bool animatorEnabled = false;

    float animationDuration = 1.0f;
    engine::Ease animEasing = engine::Ease::Linear;
    std::vector<MultiplierRange> ranges;
    int baseMoneyReward = 0;
    engine::Tween tween;
    float animationTime = 0.0f;

    void Show(bool value);
    void PlayAnimationLoop();
    void StopAnimationLoop();
    float GetMultiplierStatus() const;
    void SetAnimationTime(float time);
    void RefreshTexts();

protected:
    void OnDestroyed() override { tween.Kill(); }
};
