#pragma once
// A trail behind a moving object: the positions of the last `time` seconds, drawn as a strip.
// Cleared when a projectile starts, hidden when it lands.
#include <deque>

#include "battle/projectile/SegmentStrip.h"
#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

class TrailRenderer : public engine::Component {
public:
    float time = 0.25f;  // seconds a point stays
    float width = 0.12f;
    engine::Gradient colorGradient;  // its colour at 0 draws the strip

    void Clear();
    void Show(bool value);
    bool IsShown() const { return shown; }
    size_t PointCount() const { return points.size(); }

protected:
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    std::deque<Point> points;
    std::vector<glm::vec3> scratch;
    SegmentStrip strip;
    bool shown = true;
};
