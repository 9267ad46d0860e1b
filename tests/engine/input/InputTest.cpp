/*
 * Feeds hand-built SDL events to Input and checks touches, mouse buttons and keys frame by frame.
 * Events go in through ProcessEvent, BeginFrame turns them into the state of the new frame, and
 * EndFrame closes that frame; the getters are read in between. Event positions have y growing
 * downwards, while the expected pixel positions have it growing upwards. Most tests hand the
 * events over directly; one sends them through SDL's own queue, and the last one lets
 * ScriptedInput produce them.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

namespace {

// Time advances by this step and not by a clock, so the tests express durations as a number of
// frames.
constexpr float kDt = 1.0f / 60.0f;

// The field which tells a real mouse from mouse events that SDL makes out of touches; those carry
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Takes x and y normalised to 0..1 over the window, as SDL reports fingers, not in pixels as the
// mouse helpers do. The default device is just some touch device other than SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further key-down events while a key is held and marks them with repeat.
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A 101 x 101 screen maps normalised 0.5 to pixel 50 and window y 0 to pixel 100.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Window and drawable have the same size, so mouse coordinates need no scaling and y is
        // simply 100 - y.
        input.SetWindowSize(101, 101);
        input.SetDrawableSize(101, 101);
    }
    // Closes the old frame before opening the new one: a test queues events, calls this, then
    // reads. The first call in a test ends a frame that was never begun, which Input has to
    // accept.
    void Frame() {
        input.EndFrame();
        input.BeginFrame(kDt);
    }
    // Keeps the order of the touch list, so comparing the string also checks which touch comes
    // first.
    std::string Phases() const {
        std::string out;
        for (const Touch& t : input.Touches()) {
            if (!out.empty()) out += " ";
            out += std::to_string(t.fingerId) + ":" + engine::TouchPhaseName(t.phase);
        }
        return out;
    }
    Input input;
};

}  // namespace

TEST_F(InputTest, MouseIsFingerZeroThroughItsPhases) {
    input.ProcessEvent(MouseButton(true, 10, 100));
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(Phases(), "0:Began");
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 0));  // bottom row is y 0
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    Frame();
    EXPECT_EQ(Phases(), "0:Stationary");
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    input.ProcessEvent(MouseMotion(15, 90));
    // Two motions in one frame give one step: the position is the last one, and the delta runs
    // from the previous frame's (10, 0) to (20, 20).
    input.ProcessEvent(MouseMotion(20, 80));
    Frame();
    EXPECT_EQ(Phases(), "0:Moved");
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(20, 20));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 2 * kDt);  // unchanged since the down frame
    EXPECT_EQ(input.MousePosition(), glm::vec2(20, 20));

    input.ProcessEvent(MouseButton(false, 20, 80));
    Frame();
    EXPECT_EQ(Phases(), "0:Ended");
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));

    // Ended is visible for a single frame; after that the touch leaves the list.
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));

    // Motion without the button moves the mouse only.
    input.ProcessEvent(MouseMotion(30, 30));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), glm::vec2(30, 70));
}

TEST_F(InputTest, DownAndUpBetweenTwoFramesShowBothPhases) {
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    input.ProcessEvent(Finger(SDL_FINGERMOTION, 3, 0.625f, 0.5f));
    input.ProcessEvent(Finger(SDL_FINGERUP, 3, 0.625f, 0.5f));
    input.ProcessEvent(MouseButton(true, 1, 1));
    // The whole press falls between two frames. Began is shown now and the release is held back
    // for the next frame, otherwise a quick tap would go unseen.
    input.ProcessEvent(MouseButton(false, 1, 1));
    input.ProcessEvent(Key(true, SDLK_SPACE));
    input.ProcessEvent(Key(false, SDLK_SPACE));
    Frame();
    // Ids follow the order of arrival: the finger came first and has 0, so the mouse gets 1 here.
    EXPECT_EQ(Phases(), "0:Began 1:Began");
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(62.5f, 50));  // the last motion before the up
    EXPECT_TRUE(input.GetKeyDown(SDLK_SPACE));
    EXPECT_FALSE(input.GetKeyUp(SDLK_SPACE));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Phases(), "0:Ended 1:Ended");
    EXPECT_TRUE(input.GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(input.GetKey(SDLK_SPACE));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Phases(), "");

    // Up then down again between frames: Ended first, the new touch a frame later.
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 1, 0.125f, 0.125f));
    Frame();
    input.ProcessEvent(Finger(SDL_FINGERUP, 1, 0.125f, 0.125f));
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f));
    Frame();
    // The second press reuses id 0, so it waits until the Ended frame of the first one has been
    // shown.
    EXPECT_EQ(Phases(), "0:Ended");
    Frame();
    EXPECT_EQ(Phases(), "0:Began");
    // 0.25 * 100 = 25 from the left, and 100 - 25 = 75 from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(25, 75));
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndStayWithinTen) {
    for (int f = 0; f < 3; ++f) input.ProcessEvent(Finger(SDL_FINGERDOWN, 100 + f, 0.125f * f, 0.5f));
    Frame();
    EXPECT_EQ(Phases(), "0:Began 1:Began 2:Began");

    input.ProcessEvent(Finger(SDL_FINGERUP, 100, 0.0f, 0.5f));
    input.ProcessEvent(Finger(SDL_FINGERMOTION, 102, 0.375f, 0.5f));
    Frame();
    EXPECT_EQ(Phases(), "0:Ended 1:Stationary 2:Moved");
    // Finger 102 went down at 0.125 * 2 = 0.25 and is now at 0.375, a step of 12.5 pixels.
    EXPECT_EQ(input.GetTouch(2).deltaPosition, glm::vec2(12.5f, 0));

    input.ProcessEvent(Finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f));  // 0 is free again
    Frame();
    EXPECT_EQ(Phases(), "1:Stationary 2:Stationary 0:Began");  // oldest first

    // Fill up to ten; the eleventh finger is ignored even once a slot frees.
    for (int f = 0; f < 8; ++f) input.ProcessEvent(Finger(SDL_FINGERDOWN, 300 + f, 0.5f, 0.5f));
    // Three touches are still down, and eight more would make eleven, so finger 307 is the one
    // that finds no room.
    Frame();
    ASSERT_EQ(input.TouchCount(), 10);
    for (const Touch& t : input.Touches()) {
        EXPECT_GE(t.fingerId, 0);
        EXPECT_LE(t.fingerId, 9);
    }
    input.ProcessEvent(Finger(SDL_FINGERUP, 200, 0.9f, 0.9f));  // frees id 0
    // Motion of the ignored finger arrives together with the release; it must not start a touch in
    // the freed slot.
    input.ProcessEvent(Finger(SDL_FINGERMOTION, 307, 0.4f, 0.4f));
    Frame();
    // Two frames are needed: the first still lists the released touch as Ended, the second drops
    // it.
    Frame();
    EXPECT_EQ(input.TouchCount(), 9);
    input.ProcessEvent(Finger(SDL_FINGERMOTION, 307, 0.45f, 0.4f));
    input.ProcessEvent(Finger(SDL_FINGERUP, 307, 0.45f, 0.4f));
    Frame();
    EXPECT_EQ(input.TouchCount(), 9);  // its motion and release changed nothing
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 400, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(input.TouchCount(), 10);
    // The new finger gets the freed id 0 but stands last, as the list is ordered by age and not by
    // id.
    EXPECT_EQ(input.Touches().back().fingerId, 0);
}

TEST_F(InputTest, SynthesisedEventsDoNotCountTwice) {
    // What a real click gives under a window: a mouse-touch finger and the mouse itself.
    input.ProcessEvent(MouseMotion(50, 50));
    // Skipped because of its touch device: the mouse button event below already stands for this
    // click.
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    input.ProcessEvent(MouseButton(true, 50, 50));
    // And a real touch with the mouse events SDL makes from it.
    input.ProcessEvent(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.25f));
    // Skipped as well, so four presses give two touches, and the mouse stays at (50, 50) and does
    // not jump to (20, 20).
    input.ProcessEvent(MouseButton(true, 20, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(Phases(), "0:Began 1:Began");
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(50, 50));
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(25, 75));
    EXPECT_EQ(input.MousePosition(), glm::vec2(50, 50));
}

TEST(InputScreenTest, WindowPointsScaleToDrawablePixelsAndFlip) {
    Input input;
    input.SetWindowSize(100, 50);
    input.SetDrawableSize(200, 100);
    EXPECT_EQ(input.ScreenSize(), glm::ivec2(200, 100));
    struct Case {
        float x, y;
        glm::vec2 pixels;
    } cases[] = {
        {0, 0, {0.5f, 98.5f}},     // top-left window pixel covers drawable 0..1 x 98..99
        {99, 49, {198.5f, 0.5f}},  // bottom-right
        {50, 25, {100.5f, 48.5f}},
    };
    // The expected values treat a point as the centre of its window pixel: x 99 gives (99 + 0.5) *
    // 2 - 0.5 = 198.5. For y the result is then taken from 99, so 0 gives 99 - 0.5 = 98.5.
    for (const Case& c : cases) EXPECT_EQ(input.WindowToPixels(c.x, c.y), c.pixels) << c.x << "," << c.y;
    // Normalised positions run from the first to the last pixel, so 1 maps to 199 and not to 200.
    EXPECT_EQ(input.NormalisedToPixels(0, 0), glm::vec2(0, 99));
    EXPECT_EQ(input.NormalisedToPixels(1, 1), glm::vec2(199, 0));

    input.ProcessEvent(MouseButton(true, 99, 0));
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(198.5f, 98.5f));
}

TEST_F(InputTest, KeysRightAndMiddleButtonsAndAnyKey) {
    input.ProcessEvent(Key(true, SDLK_a));
    input.ProcessEvent(MouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(SDLK_a));
    EXPECT_TRUE(input.GetKey(SDLK_a));
    EXPECT_FALSE(input.GetKey(SDLK_b));
    // Input numbers the buttons from 0, with the right one at 1, unlike the SDL constant used in
    // the event.
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.TouchCount(), 0);  // only the left button is a finger
    EXPECT_TRUE(input.AnyKeyDown());

    input.ProcessEvent(Key(true, SDLK_a, true));  // repeats are not presses
    Frame();
    EXPECT_FALSE(input.GetKeyDown(SDLK_a));
    // Still true because the key and the right button are held down, though neither was pressed in
    // this frame.
    EXPECT_TRUE(input.AnyKey());
    EXPECT_FALSE(input.AnyKeyDown());

    input.ProcessEvent(Key(false, SDLK_a));
    input.ProcessEvent(MouseButton(false, 5, 5, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(SDLK_a));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.AnyKey());
}

TEST_F(InputTest, TapCountGrowsForQuickNearbyTaps) {
    std::vector<int> counts;
    for (int i = 0; i < 3; ++i) {
        // A new tap starts every three frames, about 0.05 s apart and at the same point, so the
        // count goes up to 3.
        input.ProcessEvent(MouseButton(true, 40, 40));
        Frame();
        counts.push_back(input.GetTouch(0).tapCount);
        input.ProcessEvent(MouseButton(false, 40, 40));
        Frame();
        // The frame before shows Ended; this one removes the touch, so that index 0 is the new tap
        // on the next pass.
        Frame();
    }
    for (int i = 0; i < 30; ++i) Frame();  // half a second later it starts again
    input.ProcessEvent(MouseButton(true, 40, 40));
    Frame();
    counts.push_back(input.GetTouch(0).tapCount);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(InputTest, PointerOverInterfaceHookAndBadIndex) {
    EXPECT_FALSE(input.IsPointerOverInterface({10, 10}));
    // The hook receives a position and decides alone; without one the answer above was false.
    input.SetPointerOverInterfaceHook([](glm::vec2 p) { return p.y > 50; });
    EXPECT_TRUE(input.IsPointerOverInterface({10, 60}));
    EXPECT_FALSE(input.IsPointerOverInterface({10, 40}));
    input.Reset();
    EXPECT_TRUE(input.IsPointerOverInterface({10, 60}));  // the toolkit's hook outlives a reset

    // Must exist before the bad call, as it is there to catch the message that call logs.
    engine::ScopedLogCapture log;
    // An index out of range gives a touch with id -1 and a log line, so callers can tell it from a
    // real touch, whose ids start at 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
    EXPECT_TRUE(log.Contains("Input.GetTouch: index 0 out of range, 0 touches"));
}

TEST(InputSdlTest, PushedEventsComeBackAndFeedTheTouchList) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event down = Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f, 77);
    SDL_Event up = Finger(SDL_FINGERUP, 1, 0.25f, 0.75f, 77);
    SDL_Event key = Key(true, SDLK_RETURN);
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    ASSERT_EQ(SDL_PushEvent(&key), 1);

    Input input;
    input.SetWindowSize(401, 201);
    input.SetDrawableSize(401, 201);
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.ProcessEvent(e);
    // The loop above has handed over everything in the queue, which may include events from SDL's
    // own start. Down and up both arrived before this frame, so Ended has to wait for the next
    // one.
    input.BeginFrame(kDt);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // With 401 x 201 pixels, 0.25 * 400 = 100 and 200 - 0.75 * 200 = 50.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 50));
    EXPECT_TRUE(input.GetKeyDown(SDLK_RETURN));
    input.EndFrame();
    input.BeginFrame(kDt);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    SDL_Quit();
}

TEST(ScriptedInputTest, TapsDragsAndKeysComeOutAsTouches) {
    Input input;
    engine::ScriptedInput script;
    // Calls need not follow frame order: the key press for frame 2 is added last. The drag goes
    // down at frame 3, moves in three steps and goes up at frame 7, which makes 7 the last frame.
    script.Tap(1, {100, 200})
        .Drag(3, {0, 0}, {30, 60}, 3, 1)
        .Down(4, {500, 500}, 2)
        .Cancel(5, 2)
        .KeyPress(2, SDLK_ESCAPE);
    EXPECT_EQ(script.LastFrame(), 7);

    std::vector<std::string> frames;
    // Runs one frame past the last scripted one to see that no touch or key is left over.
    for (int frame = 0; frame <= 8; ++frame) {
        // Has to come before BeginFrame, which turns the fed events into this frame's touches.
        script.Feed(frame, input);
        input.BeginFrame(kDt);
        std::string line;
        for (const Touch& t : input.Touches()) {
            line += std::to_string(t.fingerId) + ":" + engine::TouchPhaseName(t.phase) + "(" +
                    std::to_string(static_cast<int>(t.position.x)) + "," +
                    std::to_string(static_cast<int>(t.position.y)) + ") ";
        }
        if (input.GetKeyDown(SDLK_ESCAPE)) line += "esc-down ";
        if (input.GetKeyUp(SDLK_ESCAPE)) line += "esc-up ";
        frames.push_back(line);
        input.EndFrame();
    }
    // The drag covers (30, 60) in three steps of (10, 20). The scripted finger 2 shows up as id 1,
    // since ids are given out by free slot, and its cancel gives Canceled where a normal release
    // gives Ended.
    std::vector<std::string> expected = {
        "",
        "0:Began(100,200) ",
        "0:Ended(100,200) esc-down ",
        "0:Began(0,0) esc-up ",
        "0:Moved(10,20) 1:Began(500,500) ",
        "0:Moved(20,40) 1:Canceled(500,500) ",
        "0:Moved(30,60) ",
        "0:Ended(30,60) ",
        "",
    };
    EXPECT_EQ(frames, expected);
}
