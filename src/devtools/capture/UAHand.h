#pragma once
// Capture aids for promotional footage: a hand that follows the pointer with press and
// release animations (on real time, so slow motion does not slow it), and an empty marker
// component. Nothing in the game calls them.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "devtools/overlay/Tessel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class RectTransform;
class Image;
}  // namespace engine

namespace CorvaneTools::Capture {

class UAHand : public engine::Component, public Tessel::Target {
public:
    struct Asset {
        std::string sprite;
        glm::vec2 offset{0.0f};
    };

    engine::Ref<engine::RectTransform> self, pivot, imageRT, circleRT;
    engine::Ref<engine::Image> image, circleImage;
    float lerp = 10.0f;
    float size = 10.0f;
    float circleSize = 2.0f;
    float angle = 45.0f;
    bool active = true;
    float duration = 1.0f;
    std::vector<Asset> assets;
    int index = 0;
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    engine::AnimationCurve positionCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
    engine::AnimationCurve sizeCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);

    glm::vec3 pivotPosition{0.0f}, pivotRotation{0.0f}, pivotSize{1.0f};
    float timer = 0.0f;
    float circleOpacity = 0.0f;
    float handOpacity = 0.0f;
    bool descending = false;
    bool ascending = false;
    bool pivotShown = false;

    void TesselMembers(Tessel::Members& members) override;

    void Activate() { active = true; }
    void Deactivate();
    void End() { StartRelease(); }
    void Begin(glm::vec2 pointer);
    void Change();
    // One frame: real seconds, the pointer this frame and its presses.
    void Step(float realSeconds, glm::vec2 pointer, bool down, bool held, bool up);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void StartRelease();
    void ApplyToRects();
    glm::vec2 selfPosition{0.0f};
};

// An empty marker the capture scenes carry.
class UAUtility : public engine::Component {};

}  // namespace CorvaneTools::Capture
