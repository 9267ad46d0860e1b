/*
 * Drives the UI layer through real scene objects on a virtual screen of 1080 x 1920 and compares
 * the resulting rects, hits, clicks, events and draw items with hand-computed values. The fixture
 * sets up one overlay canvas with a raycaster; the tests hang elements below it, change them, and
 * then run a layout pass, a simulated frame or a direct query. Touches travel from the input queue
 * through a frame to the raycast and on to the button, slider or scroll view below the pointer.
 * Screen, Input and Interface are shared static state, so the fixture resets them around each
 * test. Coordinates have their origin at the lower left with y pointing up.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Gives each test a fresh screen, input state and root canvas, plus helpers that build elements
// and feed pointer actions frame by frame.
class InterfaceTest : public testsupport::EngineTest {
protected:
    // The engine fixture comes first because the scene objects below need it. The screen size is
    // set again here since a test may change it, and the interface is installed before the canvas
    // is created.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetVirtual(1080, 1920);
        Input::Main().Reset();
        Interface::Install();
        canvasObject = &SceneObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
    }
    // Undoes SetUp in reverse: the interface goes first, while the engine fixture and its scene
    // are still up.
    void TearDown() override {
        Interface::Uninstall();
        Input::Main().Reset();
        EngineTest::TearDown();
    }

    // A child element at (x, y) with size (w, h), anchored and pivoted at the parent's lower-left.
    SceneObject& Element(const std::string& name, SceneObject& parent, UiRect r) {
        // With both anchors and the pivot at (0, 0), the anchored position is the lower-left
        // corner relative to the parent and the size delta is the plain size, so r can be passed
        // straight through.
        SceneObject& object = SceneObject::Create(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        return object;
    }
    // Builds a button that can be hit: the Image is the graphic a raycast finds. The click handler
    // keeps a reference to clicks, so the counter must outlive every click on the button.
    Button& ButtonAt(const std::string& name, SceneObject& parent, UiRect r, int& clicks) {
        SceneObject& object = Element(name, parent, r);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }
    // One frame with the given pointer actions of script finger 0 queued before it.
    static void Frame(std::optional<PointerAction> action = std::nullopt, glm::vec2 at = {}) {
        // The action is queued before BeginFrame so that this frame sees it, and RunFrame has to
        // sit between BeginFrame and EndFrame. Without an action the frame runs with no new
        // pointer input and the position is ignored.
        Input& input = Input::Main();
        if (action) input.QueuePointer(PointerKey{PointerSource::Script, 1, 0}, *action, at);
        input.BeginFrame(1.0f / 60.0f);
        FrameLoop::RunFrame();
        input.EndFrame();
    }
    // Press and release go into two separate frames, as a real touch would, so the press has been
    // handled before the release arrives.
    static void Tap(glm::vec2 at) {
        Frame(PointerAction::Down, at);
        Frame(PointerAction::Up, at);
    }

    // Both pointers refer to objects owned by the scene, not by the fixture.
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(InterfaceTest, RectTransformSemantics) {
    SceneObject& parentObject = Element("Parent", *canvasObject, {100, 200, 400, 300});
    SceneObject& childObject = SceneObject::Create("Child", parentObject);
    auto& child = childObject.AddComponent<RectTransform>();

    // Stretched with offsets: 10 in from the left and bottom, 20 in from the right and top.
    child.SetAnchors({0, 0}, {1, 1});
    // The parent spans x 100 to 500 and y 200 to 500, so the child runs from (110, 210) to (480,
    // 480), which gives the size 370 x 270.
    child.SetOffsetMin({10, 10});
    child.SetOffsetMax({-20, -20});
    EXPECT_EQ(child.WorldRect(), (UiRect{110, 210, 370, 270}));
    EXPECT_EQ(child.RectSize(), glm::vec2(370, 270));
    // The size delta is the size minus the span of the anchors: 370 - 400 = -30 and 270 - 300 =
    // -30.
    EXPECT_EQ(child.SizeDelta(), glm::vec2(-30, -30));

    // Setting offsetMin keeps offsetMax, and the other way round.
    child.SetOffsetMin({0, 0});
    EXPECT_EQ(child.OffsetMax(), glm::vec2(-20, -20));
    child.SetOffsetMax({0, 0});
    EXPECT_EQ(child.OffsetMin(), glm::vec2(0, 0));
    EXPECT_EQ(child.WorldRect(), (UiRect{100, 200, 400, 300}));

    // Point anchors at the centre: the anchored position places the pivot; the size delta keeps it.
    child.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The parent's centre is (300, 350), so the anchored position puts the pivot at (350, 340).
    // Pivot (1, 0) is the lower-right corner, and the rect therefore extends to the left and up
    // from there.
    child.SetPivot({1, 0});
    child.SetAnchoredPosition({50, -10});
    child.SetSizeDelta({80, 40});
    EXPECT_EQ(child.WorldRect(), (UiRect{300 + 50 - 80, 350 - 10, 80, 40}));
    // Rect is relative to the pivot, which is why x is -80 here while WorldRect has 270.
    EXPECT_EQ(child.Rect(), (UiRect{-80, 0, 80, 40}));
    // Growing the size leaves the pivot at (350, 340): the left edge moves from 270 to 250 and the
    // bottom edge stays at 340.
    child.SetSizeDelta({100, 60});
    EXPECT_EQ(child.AnchoredPosition(), glm::vec2(50, -10));
    EXPECT_EQ(child.WorldRect(), (UiRect{250, 340, 100, 60}));

    // The host's local scale scales about the pivot, children included.
    parentObject.SetLocalScale({2, 2, 1});
    EXPECT_EQ(parentObject.GetComponent<RectTransform>().WorldRect(), (UiRect{100, 200, 800, 600}));
    EXPECT_EQ(child.WorldRect(), (UiRect{100 + 2 * 150, 200 + 2 * 140, 200, 120}));

    // An overlay canvas covers the screen; sibling order moves with the host's child order.
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>().WorldRect(), (UiRect{0, 0, 1080, 1920}));
    SceneObject& second = Element("Second", *canvasObject, {0, 0, 1, 1});
    auto& secondRect = second.GetComponent<RectTransform>();
    // "Parent" was created first and holds index 0.
    EXPECT_EQ(secondRect.SiblingIndex(), 1);
    secondRect.SetAsFirstSibling();
    EXPECT_EQ(canvasObject->Child(0).Name(), "Second");
}

TEST_F(InterfaceTest, SizeChangedIsRaisedByTheLayoutPassOncePerChange) {
    SceneObject& object = Element("Panel", *canvasObject, {0, 0, 100, 100});
    auto& rect = object.GetComponent<RectTransform>();
    int raised = 0;
    rect.onSizeChanged.Subscribe([&] { ++raised; });
    // The first layout pass has no earlier size to compare with, so it must not count as a change.
    Interface::UpdateLayout();
    EXPECT_EQ(raised, 0);  // the first pass only records it
    // A move alone leaves the size at 100 x 100 and raises nothing.
    rect.SetAnchoredPosition({5, 5});
    Interface::UpdateLayout();
    EXPECT_EQ(raised, 0);
    // Two passes follow one change. The first raises the event and records the new size; the
    // second finds nothing different.
    rect.SetSizeDelta({120, 100});
    Interface::UpdateLayout();
    Interface::UpdateLayout();
    EXPECT_EQ(raised, 1);
    Screen::SetVirtual(720, 1280);  // a stretched child follows its parent
    // Stretching drops the old position and size: the panel goes from 120 x 100 to the full 720 x
    // 1280 of the new screen. One pass has to carry the screen change through the canvas down to
    // its child.
    rect.Stretch();
    Interface::UpdateLayout();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(rect.laidOutRect, (UiRect{0, 0, 720, 1280}));
}

TEST_F(InterfaceTest, RaycastFollowsSortingOrderGroupsAndRaycastTargets) {
    // All three elements cover the same square, so the hit depends on sibling order and on which
    // of them accept touches, not on their position.
    int backClicks = 0;
    ButtonAt("Back", *canvasObject, {0, 0, 500, 500}, backClicks);
    // A panel above it that lets touches through (its group does not block).
    SceneObject& glass = Element("Glass", *canvasObject, {0, 0, 500, 500});
    glass.AddComponent<Image>().color = glm::vec4(1, 1, 1, 0.5f);
    glass.AddComponent<CanvasGroup>().blocksRaycasts = false;
    // A text is no raycast target by default.
    Element("Label", *canvasObject, {0, 0, 500, 500}).AddComponent<Text>().SetText("x");
    // A layout pass follows each change to the scene in this test, before the raycast that checks
    // it.
    Interface::UpdateLayout();

    std::optional<RaycastHit> hit = Interface::Raycast({100, 100});
    // A hard assertion, because the next line dereferences the hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Back");
    // The canvas has no graphic of its own, so a point beside the elements hits nothing.
    EXPECT_FALSE(Interface::Raycast({600, 100}));
    EXPECT_EQ(Interface::Raycast({500, 100}).has_value(), false);  // right edge is outside

    // A second canvas of higher order with a fully transparent catcher takes the touch first.
    SceneObject& top = SceneObject::Create("Top");
    // The first canvas has order 0, so 5 puts this one in front.
    top.AddComponent<Canvas>().sortingOrder = 5;
    top.AddComponent<GraphicRaycaster>();
    SceneObject& catcher = Element("Catcher", top, {50, 50, 100, 100});
    catcher.AddComponent<Image>().color = glm::vec4(0.0f);
    Interface::UpdateLayout();
    EXPECT_EQ(Interface::Raycast({60, 60})->object->Name(), "Catcher");
    // The same answer has to come from the input side. The catcher covers 50 to 150 on both axes,
    // so (60, 60) is inside it.
    EXPECT_TRUE(Input::Main().IsPointerOverInterface({60, 60}));

    // Sorting order changes at run time; a canvas without a raycaster is never hit.
    top.GetComponent<Canvas>().sortingOrder = -1;
    Interface::UpdateLayout();
    EXPECT_EQ(Interface::Raycast({60, 60})->object->Name(), "Back");
    // The order goes back to 5 before the raycaster is destroyed. The catcher would win by order
    // again, so missing it can come only from the lost raycaster.
    top.GetComponent<Canvas>().sortingOrder = 5;
    DestroyImmediate(top.GetComponent<GraphicRaycaster>());
    Interface::UpdateLayout();
    EXPECT_EQ(Interface::Raycast({60, 60})->object->Name(), "Back");

    // A blocking group over the button hides it from touches.
    glass.GetComponent<CanvasGroup>().blocksRaycasts = true;
    Interface::UpdateLayout();
    EXPECT_EQ(Interface::Raycast({100, 100})->object->Name(), "Glass");
    // The glass has no button of its own, and a press it catches must not fall through to the one
    // below.
    Tap({100, 100});
    EXPECT_EQ(backClicks, 0);
}

TEST_F(InterfaceTest, TouchesClickWhenPressAndReleaseAreOnTheSameButton) {
    int a = 0, b = 0;
    Button& buttonA = ButtonAt("A", *canvasObject, {0, 0, 200, 200}, a);
    ButtonAt("B", *canvasObject, {300, 0, 200, 200}, b);
    // The label covers the whole button and lies above it, so every touch on A hits the label
    // first.
    SceneObject& label = Element("Label", buttonA.Host(), {0, 0, 200, 200});
    label.AddComponent<Image>();  // a child graphic passes the press to its button

    Tap({50, 50});
    EXPECT_EQ(a, 1);
    // The press starts on A and ends at (350, 50), which is inside B (300 to 500). Neither may
    // click: A did not get the release and B did not get the press.
    Frame(PointerAction::Down, {50, 50});
    Frame(PointerAction::Move, {350, 50});
    Frame(PointerAction::Up, {350, 50});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Frame(PointerAction::Down, {50, 50});
    // Cancel ends the press at the same point where Up would have clicked.
    Frame(PointerAction::Cancel, {50, 50});
    EXPECT_EQ(a, 1);

    buttonA.interactable = false;
    Tap({50, 50});
    EXPECT_EQ(a, 1);
    // The button is made interactable again first, so that the missing clicks below are due to the
    // group alone.
    buttonA.interactable = true;
    // A group on the canvas applies to the buttons below it, however they are set themselves.
    canvasObject->AddComponent<CanvasGroup>().interactable = false;
    Tap({50, 50});
    Tap({350, 50});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(InterfaceTest, PressByPathAndReadText) {
    int clicks = 0;
    SceneObject& menu = Element("Menu", *canvasObject, {0, 0, 1080, 1920});
    Button& button = ButtonAt("Button", menu, {100, 100, 200, 100}, clicks);
    // The text sits on a child of the button. ReadText is given the button's path and has to find
    // it there, and it returns the text with its tags.
    Element("Label", button.Host(), {0, 0, 200, 100})
        .AddComponent<Text>()
        .SetText("<size=80%>开始</size> Go");

    // The path names the objects from the scene root down, separated by slashes. A press by path
    // runs the click handler at once, without a simulated frame.
    EXPECT_EQ(Interface::Press("Canvas/Menu/Button"), PressResult::Pressed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Interface::ReadText("Canvas/Menu/Button"), "<size=80%>开始</size> Go");
    EXPECT_EQ(Interface::ReadText("Canvas/Menu/Nothing"), std::nullopt);

    // Capturing starts before the presses that are expected to fail, since two of the log lines
    // are checked.
    ScopedLogCapture log;
    EXPECT_EQ(Interface::Press("Canvas/Menu/Missing"), PressResult::NotFound);
    EXPECT_TRUE(log.Contains("Press \"Canvas/Menu/Missing\": not found"));
    // The menu exists but carries nothing that can be pressed, which is told apart from a path
    // that leads nowhere.
    EXPECT_EQ(Interface::Press("Canvas/Menu"), PressResult::NoSelectable);
    button.interactable = false;
    EXPECT_EQ(Interface::Press("Canvas/Menu/Button"), PressResult::NotInteractable);
    button.interactable = true;

    // Covered by a full-screen catcher on a higher canvas, as the menu blocker does.
    SceneObject& blocker = SceneObject::Create("Blocker");
    blocker.AddComponent<Canvas>().sortingOrder = 999999;
    blocker.AddComponent<GraphicRaycaster>();
    // The image sits on the canvas object itself, whose rect is the whole screen. It is fully
    // transparent and still covers the button.
    blocker.AddComponent<Image>().color = glm::vec4(0.0f);
    // This test runs no layout pass of its own, yet the blocker created just above already has to
    // count.
    EXPECT_EQ(Interface::Press("Canvas/Menu/Button"), PressResult::Covered);
    EXPECT_TRUE(log.Contains("Press \"Canvas/Menu/Button\": covered (by \"Blocker\")"));
    // The blocker is switched off first, so that the next result is about the inactive menu and
    // not about being covered. The button itself stays active; its parent makes it unreachable.
    blocker.SetActive(false);
    menu.SetActive(false);
    EXPECT_EQ(Interface::Press("Canvas/Menu/Button"), PressResult::Inactive);
    EXPECT_EQ(Interface::ReadText("Canvas/Menu/Button"),
              "<size=80%>开始</size> Go");  // inactive texts read too
    // The five refused presses must not have run the handler, so the count is still the one from
    // the first press.
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, LayoutGroupsPlaceChildrenInSiblingOrder) {
    SceneObject& column = Element("Column", *canvasObject, {0, 0, 300, 1000});
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    // The third padding value is the inset at the top, so the first row ends at y = 980 in a
    // column 1000 high.
    vertical.padding = {10, 10, 20, 0};
    vertical.spacing = 5;
    // The rows are 50, 60 and 70 high. The group keeps these sizes and sets just the positions.
    for (int i = 0; i < 3; ++i)
        Element("Row" + std::to_string(i), column, {0, 0, 100, 50 + 10.0f * float(i)});
    // Row 1 takes its spacing with it. The first row's bottom is at 1000 - 20 - 50 = 930, and the
    // third row follows after a single gap of 5, with its bottom at 930 - 5 - 70 = 855.
    column.Child(1).SetActive(false);  // inactive children take no place
    Interface::UpdateLayout();
    EXPECT_EQ(column.Child(0).GetComponent<RectTransform>().laidOutRect,
              (UiRect{10, 1000 - 20 - 50, 100, 50}));
    EXPECT_EQ(column.Child(2).GetComponent<RectTransform>().laidOutRect,
              (UiRect{10, 1000 - 20 - 50 - 5 - 70, 100, 70}));

    SceneObject& grid = Element("Grid", *canvasObject, {0, 0, 500, 500});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    layout.constraint = GridConstraint::FixedColumnCount;
    layout.constraintCount = 2;
    // The cells start at 1 x 1, so the sizes checked below can come only from cellSize.
    for (int i = 0; i < 5; ++i) Element("Cell" + std::to_string(i), grid, {0, 0, 1, 1});
    // Lays out this one subtree at once instead of waiting for the next layout pass.
    ForceRebuildLayout(grid.GetComponent<RectTransform>());
    // With two columns, child 3 is in column 1 of row 1: x = 100 + 10 = 110, and its top is 50 +
    // 20 = 70 below the grid's top. Child 4 starts row 2, 140 below the top.
    EXPECT_EQ(grid.Child(3).GetComponent<RectTransform>().WorldRect(), (UiRect{110, 500 - 50 - 70, 100, 50}));
    EXPECT_EQ(grid.Child(4).GetComponent<RectTransform>().WorldRect(), (UiRect{0, 500 - 50 - 140, 100, 50}));
    layout.constraint = GridConstraint::Flexible;  // as many columns as fit: (500 + 10) / 110 = 4
    ForceRebuildLayout(grid.GetComponent<RectTransform>());
    // With four columns, child 4 is the first cell of row 1 instead of row 2.
    EXPECT_EQ(grid.Child(4).GetComponent<RectTransform>().WorldRect(), (UiRect{0, 500 - 50 - 70, 100, 50}));

    SceneObject& bar = Element("Bar", *canvasObject, {0, 0, 400, 100});
    auto& horizontal = bar.AddComponent<HorizontalLayoutGroup>();
    horizontal.childAlignment = TextAnchor::MiddleCenter;
    horizontal.spacing = 20;
    Element("Left", bar, {0, 0, 100, 40});
    Element("Right", bar, {0, 0, 100, 60});
    // The children and the gap need 100 + 20 + 100 = 220 of 400, which leaves 90 on each side, so
    // the second child starts at 90 + 100 + 20 = 210. Each child is centred vertically by its own
    // height: (100 - 40) / 2 = 30 and (100 - 60) / 2 = 20.
    ForceRebuildLayout(bar.GetComponent<RectTransform>());
    EXPECT_EQ(bar.Child(0).GetComponent<RectTransform>().WorldRect(), (UiRect{90, 30, 100, 40}));
    EXPECT_EQ(bar.Child(1).GetComponent<RectTransform>().WorldRect(), (UiRect{210, 20, 100, 60}));
}

TEST_F(InterfaceTest, DestroyedInterfaceComponentsLeaveTheirRect) {
    SceneObject& panel = Element("Panel", *canvasObject, {0, 0, 100, 100});
    RectTransform& rect = panel.GetComponent<RectTransform>();
    auto& image = panel.AddComponent<Image>();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& layout = panel.AddComponent<VerticalLayoutGroup>();
    // The rect holds plain pointers to its sibling components, set when they are added. Each
    // component has to clear its pointer when it is destroyed, because the rect lives on and the
    // layout pass follows them.
    EXPECT_EQ(rect.graphic, &image);
    EXPECT_EQ(rect.canvasGroup, &group);
    EXPECT_EQ(rect.layoutGroup, &layout);
    engine::DestroyImmediate(image);
    engine::DestroyImmediate(group);
    engine::DestroyImmediate(layout);
    EXPECT_EQ(rect.graphic, nullptr);
    EXPECT_EQ(rect.canvasGroup, nullptr);
    EXPECT_EQ(rect.layoutGroup, nullptr);
    Interface::UpdateLayout();  // nothing dangling to visit
    EXPECT_EQ(Interface::Raycast({50, 50}), std::nullopt);
}

TEST_F(InterfaceTest, TogglesSlidersAndScrollViews) {
    SceneObject& toggleObject = Element("Toggle", *canvasObject, {0, 0, 100, 100});
    toggleObject.AddComponent<Image>();
    auto& toggle = toggleObject.AddComponent<Toggle>();
    SceneObject& mark = Element("Mark", toggleObject, {0, 0, 10, 10});
    toggle.graphic = mark.AddComponent<Image>();
    std::vector<bool> changes;
    // Subscribing before the silent setter matters: if that one raised an event, it would show up
    // in changes.
    toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    toggle.SetIsOnWithoutNotify(false);
    // The silent setter still has to update the check mark.
    EXPECT_FALSE(mark.GetComponent<Image>().Enabled());
    // A press flips the toggle to on and records the single change expected below.
    EXPECT_EQ(Interface::Press("Canvas/Toggle"), PressResult::Pressed);
    EXPECT_TRUE(toggle.IsOn());
    toggle.SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes, std::vector<bool>{true});

    SceneObject& sliderObject = Element("Slider", *canvasObject, {200, 0, 400, 50});
    sliderObject.AddComponent<Image>();
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    SceneObject& fill = Element("Fill", sliderObject, {0, 0, 0, 0});
    // Stretched with zero offsets, the fill takes its width from its anchors alone, and these are
    // what the slider moves.
    fill.GetComponent<RectTransform>().Stretch();
    slider.fillRect = fill.GetComponent<RectTransform>();
    std::vector<float> values;
    slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // Clamped to maxValue, so the event carries 10.
    slider.SetValue(12.4f);
    slider.SetValue(2.5f);  // halves to even
    slider.SetValueWithoutNotify(7);
    EXPECT_EQ(values, (std::vector<float>{10, 2}));
    // The silent setter leaves values alone but moves the fill: (7 - 0) / (10 - 0) = 0.7.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>().AnchorMax().x, 0.7f);
    // The slider runs from x = 200 to 600. The press at 300 gives (300 - 200) / 400 = 0.25, or 2.5
    // on the scale, and the move to 500 gives 0.75, or 7.5. The release at the same point changes
    // nothing and raises no event.
    Frame(PointerAction::Down, {300, 10});  // a quarter along
    Frame(PointerAction::Move, {500, 10});
    Frame(PointerAction::Up, {500, 10});
    EXPECT_EQ(values, (std::vector<float>{10, 2, 2, 8}));  // 7 -> 2 (2.5 to even) -> 8 (7.5 to even)
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);

    SceneObject& view = Element("View", *canvasObject, {0, 500, 300, 300});
    // The view's image gives the raycast something to hit, so that a drag can start inside it.
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    SceneObject& content = SceneObject::Create("Content", view);
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchor and pivot are both at the top left, so the content starts with its top edge at the
    // view's top, and a positive y scrolls it up.
    contentRect.SetAnchors({0, 1}, {0, 1});
    contentRect.SetPivot({0, 1});
    contentRect.SetSizeDelta({300, 1300});
    scroll.content = contentRect;
    scroll.horizontal = false;
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);  // the top shows
    // The content is 1300 high in a view of 300, which leaves 1000 to scroll. Position 1 is the
    // top and 0 the bottom, so 0.5 gives an offset of 500.
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_EQ(contentRect.AnchoredPosition(), glm::vec2(0, 500));
    // A drag of 100 px down inside the view scrolls back toward the top, and clicks nothing.
    int clicks = 0;
    SceneObject& item = Element("Item", content, {0, 1000, 300, 300});
    item.AddComponent<Image>();
    item.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    Frame(PointerAction::Down, {150, 650});
    Frame(PointerAction::Move, {150, 600});
    Frame(PointerAction::Move, {150, 550});
    Frame(PointerAction::Up, {150, 550});
    EXPECT_EQ(clicks, 0);
    // Both moves count in full: the offset falls from 500 to 400, and 1 - 400 / 1000 = 0.6.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.6f, 1e-4f);
}

TEST_F(InterfaceTest, DrawListInSortingOrderWithGroupAlphaAndTextRuns) {
    // The overlay's image is created before the panel, so its place at the end of the list can
    // come only from the sorting order.
    SceneObject& overlay = SceneObject::Create("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 10;
    Element("Front", overlay, {0, 0, 10, 10}).AddComponent<Image>().sprite = "front";

    SceneObject& panel = Element("Panel", *canvasObject, {0, 0, 500, 500});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& image = panel.AddComponent<Image>();
    image.sprite = "ui/panel";
    image.color = glm::vec4(1, 0, 0, 0.8f);
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillAmount = 0.25f;
    SceneObject& label = Element("Label", panel, {0, 0, 500, 100});
    auto& text = label.AddComponent<Text>();
    text.SetText("第1关 <size=50%>Level</size>\n+1 200");
    text.fontSize = 40;
    text.alignment = TextAnchor::UpperLeft;

    // Items come out back to front: canvases by sorting order, and within a canvas a parent before
    // its children. Here that is panel, label, front.
    DrawList list = Interface::CollectDrawList();
    ASSERT_EQ(list.canvases.size(), 2u);
    EXPECT_EQ(list.canvases[0].sortingOrder, 0);
    EXPECT_EQ(list.canvases[1].sortingOrder, 10);
    ASSERT_EQ(list.items.size(), 3u);
    const DrawItem& panelItem = list.items[0];
    EXPECT_EQ(panelItem.sprite, "ui/panel");
    // The group's alpha is multiplied into the colour: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(panelItem.color.a, 0.4f);
    EXPECT_EQ(panelItem.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(panelItem.fillAmount, 0.25f);
    const DrawItem& textItem = list.items[1];
    EXPECT_EQ(textItem.kind, DrawKind::Text);
    EXPECT_EQ(list.items[2].sprite, "front");
    // The canvas of an item is an index into list.canvases, not a sorting order.
    EXPECT_EQ(list.items[2].canvas, 1);

    // The text is cut where the size changes and at the line break, which gives three runs. Runs
    // of all items share one list; an item refers to its own by firstRun and runCount.
    ASSERT_EQ(textItem.runCount, 3);
    const TextRun& first = list.runs[size_t(textItem.firstRun)];
    const TextRun& small = list.runs[size_t(textItem.firstRun + 1)];
    const TextRun& second = list.runs[size_t(textItem.firstRun + 2)];
    EXPECT_EQ(first.text, "第1关 ");
    EXPECT_FLOAT_EQ(first.size, 40.0f);
    EXPECT_EQ(small.text, "Level");
    EXPECT_FLOAT_EQ(small.size, 20.0f);
    // The second run starts where the first ends, on the same line, so the width of the first has
    // to include its trailing space.
    EXPECT_FLOAT_EQ(small.position.x, first.position.x + first.width);
    EXPECT_EQ(second.text, "+1 200");
    EXPECT_LT(second.position.y, first.position.y);
    EXPECT_FLOAT_EQ(first.position.y, 100.0f);  // upper left: the top of the rect
    EXPECT_GT(first.width, 40.0f * 2);          // two wide characters and a digit at least

    // 4 characters up to the first space, 5 in "Level", 1 line break and 6 in "+1 200" make 16.
    EXPECT_EQ(text.CharacterCount(), 16);  // tags are not characters, the line break is
    // Five characters reach as far as the "L": three glyphs, the space and the "L", of which four
    // are drawn.
    text.maxVisibleCharacters = 5;
    EXPECT_EQ(text.VisibleCharacterCount(), 5);
    EXPECT_EQ(text.RenderedCharacterCount(), 4);  // the space draws nothing
}

TEST_F(InterfaceTest, WorldSpaceCanvasesDrawWithTheirMatrixAndTakeNoTouches) {
    SceneObject& gauge = SceneObject::Create("Gauge");
    gauge.SetPosition({5, 2, 0});
    auto& worldCanvas = gauge.AddComponent<Canvas>();
    worldCanvas.renderMode = CanvasRenderMode::WorldSpace;
    gauge.AddComponent<GraphicRaycaster>();
    // A world-space canvas keeps the size it is given instead of covering the screen.
    gauge.GetComponent<RectTransform>().SetSizeDelta({100, 10});
    gauge.AddComponent<Image>().fillAmount = 1.5f;  // clamped in the draw list

    DrawList list = Interface::CollectDrawList();
    ASSERT_EQ(list.canvases.size(), 2u);
    EXPECT_EQ(list.canvases[1].renderMode, CanvasRenderMode::WorldSpace);
    // Column 3 of a glm matrix is the translation, here the object's position.
    EXPECT_EQ(list.canvases[1].worldMatrix[3], glm::vec4(5, 2, 0, 1));
    // The fixture's own canvas is listed too but has no graphic, so the gauge's image is the
    // single item.
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].rect, (UiRect{-50, -5, 100, 10}));  // canvas units around the pivot
    EXPECT_FLOAT_EQ(list.items[0].fillAmount, 1.0f);
    // The gauge has a raycaster and its rect spans (0, 0) in canvas units, so it is the render
    // mode that keeps it from being hit.
    EXPECT_FALSE(Interface::Raycast({0, 0}));
}

TEST_F(InterfaceTest, TypedTweensMoveInterfaceElementsAndDieWithThem) {
    Tweens tweens;
    SceneObject& object = Element("Panel", *canvasObject, {0, 0, 100, 100});
    auto& rect = object.GetComponent<RectTransform>();
    auto& group = object.AddComponent<CanvasGroup>();
    auto& image = object.AddComponent<Image>();
    // Each tween runs for one second and is linear, so the value at half time is the mean of start
    // and end.
    TweenAnchoredPosition(tweens, rect, {100, 50}, 1.0f).SetEase(Ease::Linear);
    TweenAlpha(tweens, group, 0.0f, 1.0f).SetEase(Ease::Linear);
    TweenColor(tweens, image, {0, 0, 0, 1}, 1.0f).SetEase(Ease::Linear);
    Tween scale = TweenLocalScale(tweens, object, glm::vec3(2.0f), 1.0f).SetEase(Ease::Linear);
    // 30 steps of 1/60 s make half a second: x goes from 0 to 50, alpha from 1 to 0.5, red from 1
    // to 0.5 and the scale from 1 to 1.5. The tolerance absorbs the rounding of the summed steps.
    for (int i = 0; i < 30; ++i) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(object.LocalScale().x, 1.5f, 1e-3f);
    // A tween is filed under the thing it was given. The scale tween has the object as its target
    // and the others have components, so killing by the object's id ends exactly one.
    EXPECT_EQ(tweens.KillTarget(TweenTargetId(object)), 1);
    EXPECT_FALSE(scale.IsActive());

    // The other three tweens are still half way when their components go. The updates that follow
    // run past their end, and afterwards none may be left active.
    DestroyImmediate(object);
    for (int i = 0; i < 60; ++i) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);  // no write to the dead target
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
