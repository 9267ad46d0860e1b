/*
 * These tests set the screen's safe area and the banner height, let a stretched rect with a
 * SafeArea component run for a few frames, and compare the offsets or world rect it ends up with.
 * The banner height goes in through a static call and is shared by all SafeArea components, so
 * each test puts it back to zero at its end.
 */
#include <gtest/gtest.h>

#include "presentation/menus/MenuTestSupport.h"
#include "presentation/menus/SafeArea.h"

namespace menutest {
namespace {

using CorvaneTools::Menus::Utils::SafeArea;

// The first five fields are the input; offsetMin and offsetMax are the expected insets from the
// parent's lower left and upper right corners.
struct SafeRow {
    engine::ScreenRect safe;
    float adsHeight;
    bool usingAdsHeight;
    glm::vec2 pivot;
    glm::vec2 parentSize;  // 0: the canvas (the whole screen)
    glm::vec2 offsetMin;
    glm::vec2 offsetMax;
};

TEST_F(MenuTest, SafeAreaFitsTheRectInParentUnits) {
    // In the row with insets and a banner, left is 40, bottom is 60 + 100 = 160, right is 40 +
    // 1000 - 1080 = -40 and top is 60 + 1780 - 1920 = -80. In the half-size parent the 150 banner
    // shrinks by 960 / 1920 to 75. The pivot must not change the result.
    const SafeRow rows[] = {
        {{0, 0, 1080, 1920}, 150, true, {0.5f, 0.5f}, {0, 0}, {0, 150}, {0, 0}},
        {{0, 0, 1080, 1920}, 150, true, {0.0f, 0.0f}, {0, 0}, {0, 150}, {0, 0}},
        {{0, 0, 1080, 1920}, 0, true, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0, 1080, 1920}, 150, false, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}},
        // Insets that differ (a notch above, a bar below) with a centre pivot.
        {{0, 60, 1080, 1780}, 0, true, {0.5f, 0.5f}, {0, 0}, {0, 60}, {0, -80}},
        {{40, 60, 1000, 1780}, 100, true, {0.5f, 0.5f}, {0, 0}, {40, 160}, {-40, -80}},
        // A parent of half the screen's size: offsets in its units.
        {{0, 0, 1080, 1920}, 150, true, {0.5f, 0.5f}, {540, 960}, {0, 75}, {0, 0}},
    };
    int index = 0;
    for (const SafeRow& row : rows) {
        SCOPED_TRACE("row " + std::to_string(index++));
        engine::ScreenMetrics metrics;
        metrics.safeArea = row.safe;
        engine::Screen::SetMetrics(metrics);
        // The height is announced before the component exists, so the component has to pick up the
        // stored value.
        SafeArea::AdsHeightChanged(row.adsHeight);
        engine::SceneObject* parent = root;
        if (row.parentSize != glm::vec2(0.0f)) {
            parent = &engine::SceneObject::Create("Half", *root);
            parent->AddComponent<engine::RectTransform>().SetSizeDelta(row.parentSize);
        }
        engine::SceneObject& object = engine::SceneObject::Create("Safe", *parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.Stretch();
        rect.SetPivot(row.pivot);
        int changed = 0;
        // Subscribed before the component is added, so that its first computation is counted too.
        engine::Subscription sub = engine::Subscribe(SafeArea::OnSafeAreaChanged, [&] { ++changed; });
        auto& area = object.AddComponent<SafeArea>();
        area.usingAdsHeight = row.usingAdsHeight;
        Frames(3);
        EXPECT_EQ(rect.OffsetMin(), row.offsetMin);
        EXPECT_EQ(rect.OffsetMax(), row.offsetMax);
        EXPECT_GE(changed, 1);
        // A row with its own parent destroys that parent and the rect with it; the root has to
        // survive for the next row.
        engine::DestroyImmediate(parent == root ? object : *parent);
    }
    SafeArea::AdsHeightChanged(0.0f);
}

TEST_F(MenuTest, SafeAreaRecomputesWhenTheBannerAppears) {
    SafeArea::AdsHeightChanged(0.0f);
    engine::SceneObject& object = engine::SceneObject::Create("Safe", *root);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.Stretch();
    object.AddComponent<SafeArea>();
    Frames(2);
    EXPECT_EQ(rect.WorldRect(), (engine::UiRect{0, 0, 1080, 1920}));
    SafeArea::AdsHeightChanged(150.0f);
    Frames(2);
    // The banner lifts the lower edge to 150 and leaves 1920 - 150 = 1770 of height.
    EXPECT_EQ(rect.WorldRect(), (engine::UiRect{0, 150, 1080, 1770}));
    SafeArea::AdsHeightChanged(0.0f);
}

}  // namespace
}  // namespace menutest
