/*
 * Pins the easing functions to known values, checks their end points and maps names to eases and
 * back. The golden table samples selected curves at three points, while the loops run over the
 * numeric range up to kEaseCount, which makes them cover eases added to that range later.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Expected results at t = 0.25, 0.5 and 0.75. They may exceed 1, since the back and elastic curves
// overshoot. OutElastic at 0.5, for example, is 1 + 2^-5 * sin((0.5 - 0.075) * 2pi / 0.3) = 1 +
// 0.03125 * 0.5 = 1.015625.
struct Golden {
    Ease ease;
    float at25, at50, at75;
};

// Hand-computed from the textbook formulas (back s = 1.70158, elastic period 0.3).
const Golden kGolden[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f},
    {Ease::InCirc, 0.0317542f, 0.1339746f, 0.3385622f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::OutBounce, 0.47265625f, 0.765625f, 0.97265625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f, 1.0055243f},
};

TEST(Ease, GoldenValuesPerFamily) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(EaseName(g.ease));
        EXPECT_NEAR(EaseEvaluate(g.ease, 0.25f), g.at25, 1e-4f);
        EXPECT_NEAR(EaseEvaluate(g.ease, 0.5f), g.at50, 1e-4f);
        EXPECT_NEAR(EaseEvaluate(g.ease, 0.75f), g.at75, 1e-4f);
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f);
        // The comparison is exact, so the ends cannot come from the bare formulas: OutExpo's 1 -
        // 2^-10t gives only about 0.999 at t = 1. Times outside 0..1 must give the same end
        // values.
        EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 1.5f), 1.0f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesWarn) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    ScopedLogCapture log;
    // An unknown name returns the fallback passed in and logs a warning that names it.
    EXPECT_EQ(EaseFromName("Flash", Ease::Linear), Ease::Linear);
    EXPECT_TRUE(log.Contains("unknown easing \"Flash\", using Linear"));
    // Unset is accepted by EaseEvaluate and behaves like OutQuad.
    EXPECT_EQ(EaseEvaluate(Ease::Unset, 0.5f), EaseEvaluate(Ease::OutQuad, 0.5f));
}

}  // namespace
}  // namespace engine
