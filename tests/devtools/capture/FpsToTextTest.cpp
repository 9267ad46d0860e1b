/*
 * Feeds frame times and ticks by hand into the frame rate label and checks the number it computes,
 * the text and colour it shows, and how often each changes. Most tests switch off group sampling
 * or smoothing, so that the expected rate follows from the steps alone. Text is written on a cycle
 * of frames, so a check on it must first run a whole cycle.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/capture/FpsToText.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "support/EngineFixture.h"

namespace {

using Performance::FpsToText;

class FpsToTextTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& object = engine::SceneObject::Create("Fps");
        text = &object.AddComponent<engine::Text>();
        label = &object.AddComponent<FpsToText>();
        label->TargetText = *text;
    }
    // Three frames: the text is written once in every cycle of UpdateTextEvery + 2 frames.
    void Frames(float rate, int count = 3) {
        // The tick keeps rising across calls, by 16 whatever the rate is.
        for (int i = 0; i < count; ++i) label->Step(1.0f / rate, tick += 16);
    }

    engine::Text* text = nullptr;
    FpsToText* label = nullptr;
    std::int64_t tick = 0;
};

TEST_F(FpsToTextTest, RateTextAndColourByThresholds) {
    label->GroupSampling = false;
    label->Smoothed = false;
    struct Case {
        float rate;
        bool zeroAlloc;
        const char* shown;
        glm::vec4 color;
    };
    // The rate is cut, not rounded, so 57.9 shows 57 and 0.5 shows 0. Rates past the end of the
    // table share its last entry, as 450 does.
    const Case cases[] = {
        {57.9f, false, "57", label->Okay}, {29.0f, false, "29", label->Bad}, {60.0f, false, "60", label->Good},
        {450.0f, true, "299+", label->Good}, {57.9f, true, "57", label->Okay}, {0.5f, true, "0", label->Bad},
    };
    for (const Case& c : cases) {
        label->ZeroAllocOnly = c.zeroAlloc;
        Frames(c.rate);
        EXPECT_EQ(text->GetText(), c.shown) << c.rate;
        EXPECT_EQ(text->color, c.color) << c.rate;
    }
}

TEST_F(FpsToTextTest, TextIsRewrittenEveryThirdFrame) {
    label->GroupSampling = false;
    label->Smoothed = false;
    int writes = 0;
    std::string last = text->GetText();
    for (int frame = 0; frame < 12; ++frame) {
        // Each frame has a different rate, from 40 to 51, so every write alters the text and can
        // be counted: 12 frames in cycles of 3 make 4.
        label->Step(1.0f / static_cast<float>(40 + frame), tick += 16);
        if (text->GetText() != last) ++writes;
        last = text->GetText();
    }
    EXPECT_EQ(writes, 4);
}

TEST_F(FpsToTextTest, GroupSamplingMovesTheAverageOverTheRing) {
    label->Smoothed = false;
    // Twenty samples fill the ring. Ten more at 60 replace half of it, (10 * 30 + 10 * 60) / 20 =
    // 45, and another ten replace the rest.
    Frames(30.0f, 20);
    EXPECT_EQ(label->Framerate(), 30.0f);
    Frames(60.0f, 10);
    EXPECT_EQ(label->Framerate(), 45.0f);
    Frames(60.0f, 10);
    EXPECT_EQ(label->Framerate(), 60.0f);
}

TEST_F(FpsToTextTest, SystemTickRateChangesAtMostOncePerSecond) {
    label->UseSystemTick = true;
    label->GroupSampling = false;
    int changes = 0;
    float previous = -1.0f;
    for (int frame = 0; frame < 300; ++frame) {  // 3 s at 100 frames a second
        label->Step(0.01f, frame * 10);
        // The first frame is not counted, because it always differs from the starting -1.
        if (label->Framerate() != previous && frame > 0) ++changes;
        previous = label->Framerate();
    }
    EXPECT_LE(changes, 3);
    EXPECT_EQ(label->Framerate(), 100.0f);
}

TEST_F(FpsToTextTest, TheTableCoversEveryShownRate) {
    const auto& map = FpsToText::FpsStringMap();
    EXPECT_EQ(map[0], "0");
    EXPECT_EQ(map[298], "298");
    EXPECT_EQ(map[299], "299+");
}

}  // namespace
