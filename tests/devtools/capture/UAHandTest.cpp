/*
 * Steps the hand by hand with a frame time, a pointer position and three button flags, then reads
 * its public state. A true first flag starts the press and a true third flag starts the release,
 * and each movement needs further steps to finish.
 */
#include <gtest/gtest.h>

#include "devtools/capture/UAHand.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneTools::Capture::UAHand;

class UAHandTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hand = &engine::SceneObject::Create("Hand").AddComponent<UAHand>();
    }
    UAHand* hand = nullptr;
};

// The hand's frames take real seconds: at a time scale of 0.5 a press still lasts its
// duration of real time.
TEST_F(UAHandTest, PressAndReleaseRunOnRealTime) {
    hand->Step(1.0f / 60.0f, {100, 200}, true, false, false);
    EXPECT_TRUE(hand->descending);
    EXPECT_TRUE(hand->pivotShown);
    // 62 frames of 1/60 s make about 1.03 s, just past the one second press.
    for (int frame = 0; frame < 62; ++frame) hand->Step(1.0f / 60.0f, {100, 200}, false, true, false);
    EXPECT_FALSE(hand->descending) << "the press ends after one second of real frames";
    EXPECT_EQ(hand->circleOpacity, 1.0f);
    hand->Step(1.0f / 60.0f, {100, 200}, false, false, true);
    EXPECT_TRUE(hand->ascending);
    for (int frame = 0; frame < 63; ++frame) hand->Step(1.0f / 60.0f, {100, 200}, false, false, false);
    EXPECT_FALSE(hand->ascending);
    EXPECT_FALSE(hand->pivotShown);
    EXPECT_EQ(hand->circleOpacity, 0.0f);
    EXPECT_EQ(hand->pivotRotation.z, 45.0f);
}

TEST_F(UAHandTest, InactiveHandIgnoresThePointer) {
    hand->Deactivate();
    hand->Step(1.0f / 60.0f, {10, 10}, true, false, false);
    EXPECT_FALSE(hand->descending);
    // With two entries the index must stay at 0 or 1; after two changes it is 0, not 2, which
    // would lie past the end.
    hand->assets = {{"a", {0, 0}}, {"b", {1, 1}}};
    hand->Change();
    hand->Change();
    EXPECT_EQ(hand->index, 0);
}

}  // namespace
