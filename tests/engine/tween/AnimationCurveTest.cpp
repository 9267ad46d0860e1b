/*
 * Checks curve and gradient evaluation against values worked out by hand. Keys are set directly on
 * the public members, then Evaluate is called inside, on and outside the key range. Curves cover
 * Hermite spans, step tangents and wrap modes; gradients cover blended and fixed modes, with
 * colour and alpha looked up in separate key lists.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, HermiteMatchesHandComputedValues) {
    // Keys (0, 0, out 2) and (2, 1, in -1): dt = 2, m0 = 4, m1 = -2.
    AnimationCurve c;
    c.keys = {Keyframe{.time = 0.0f, .value = 0.0f, .outTangent = 2.0f},
              Keyframe{.time = 2.0f, .value = 1.0f, .inTangent = -1.0f}};
    // s = 0.5: h00 .5, h10 .125, h01 .5, h11 -.125 -> .125*4 + .5 + (-.125)(-2) = 1.25
    EXPECT_NEAR(c.Evaluate(1.0f), 1.25f, 1e-6f);
    // s = 0.25: h10 = .140625, h01 = .15625, h11 = -.046875 -> .5625 + .15625 + .09375 = .8125
    EXPECT_NEAR(c.Evaluate(0.5f), 0.8125f, 1e-6f);
    // On a key the result must be the key's value exactly, with no rounding left from the
    // polynomial.
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 1.0f);
    // Clamp outside the keys.
    EXPECT_EQ(c.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(c.Evaluate(9.0f), 1.0f);
}

TEST(AnimationCurve, ThreeKeysPickTheRightSpanAndStepTangentsHold) {
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.keys.push_back(Keyframe{.time = 2.0f, .value = 5.0f, .inTangent = 0.0f});
    // Only the outgoing tangent becomes infinite, so the span before this key stays linear and the
    // span after it turns into a step.
    c.keys[1].outTangent = std::numeric_limits<float>::infinity();
    EXPECT_NEAR(c.Evaluate(0.3f), 0.3f, 1e-6f);
    EXPECT_EQ(c.Evaluate(1.5f), 1.0f);  // step: holds the left key
    EXPECT_EQ(c.Evaluate(2.0f), 5.0f);
}

TEST(AnimationCurve, EmptySingleAndWrapModes) {
    AnimationCurve empty;
    // With no keys the curve gives 0; with one key it gives that key's value at a time far before
    // it.
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    AnimationCurve one;
    one.keys = {Keyframe{.time = 1.0f, .value = 3.0f}};
    EXPECT_EQ(one.Evaluate(-10.0f), 3.0f);

    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.postWrapMode = CurveWrap::Loop;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-6f);
    c.postWrapMode = CurveWrap::PingPong;
    // PingPong mirrors the overshoot: 1.25 is 0.25 past the end, so it reads the curve at 1 - 0.25
    // = 0.75.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-6f);
    EXPECT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.5f), 0.5f);
}

TEST(Gradient, BlendsColourAndAlphaKeysApart) {
    Gradient g;
    g.colorKeys = {{glm::vec3(1, 0, 0), 0.0f}, {glm::vec3(0, 0, 1), 1.0f}};
    // Alpha reaches 0 at 0.5 while colour runs on to 1. At 0.25 colour is a quarter of the way,
    // but alpha is already half way.
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 0.5f}};
    glm::vec4 mid = g.Evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.75f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.25f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
    EXPECT_EQ(g.Evaluate(0.9f).a, 0.0f);
    g.mode = GradientMode::Fixed;
    // Fixed mode takes the next key at or after the time, without blending: blue from the key at
    // 1.0 and alpha 0 from the key at 0.5.
    EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(0, 0, 1, 0));
    // Without keys the gradient is opaque white.
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), glm::vec4(1.0f));

    // With three keys the segment around the time counts, in both modes.
    Gradient three;
    three.colorKeys = {{glm::vec3(0), 0.0f}, {glm::vec3(1), 0.5f}, {glm::vec3(0, 1, 0), 1.0f}};
    // 0.75 lies halfway from white at 0.5 to green at 1.0, so red is 0.5 and green stays 1.
    EXPECT_NEAR(three.Evaluate(0.75f).r, 0.5f, 1e-6f);
    EXPECT_NEAR(three.Evaluate(0.75f).g, 1.0f, 1e-6f);
    EXPECT_EQ(three.Evaluate(2.0f), glm::vec4(0, 1, 0, 1));
    three.mode = GradientMode::Fixed;
    EXPECT_EQ(three.Evaluate(0.3f), glm::vec4(1));
    EXPECT_EQ(three.Evaluate(0.6f), glm::vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace engine
