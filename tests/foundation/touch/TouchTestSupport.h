/*
 * Puts the engine's global input, screen and touch state back to a known start around each test,
 * then plays scripted fingers through whole frames. A test fills `script`, calls StartInput and
 * AddListener, and advances with Frame, Frames or RunScript. The listeners all append to the one
 * `journal`, so its order is the order in which callbacks ran across them.
 */
#pragma once
// Touch tests run the real frame loop with scripted fingers on a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "foundation/touch/BaseTouchInput.h"
#include "foundation/touch/MobileInputs.h"
#include "foundation/touch/TouchInputHandler.h"
#include "support/EngineFixture.h"

namespace touchtest {

using CorvaneTools::TouchInput::FingerTouchPtr;

// The casts cut toward zero, so (100.9, 200.2) is written as 100,200 and expected texts need no
// fractions.
inline std::string Vec(glm::vec2 v) {
    return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
}

// Writes "label:Down 0 @100,200" and the like for the four listener callbacks.
class JournalListener : public CorvaneTools::TouchInput::BaseTouchInput {
public:
    // The journal is held by reference and must outlive the listener; the label is the listener's
    // own copy.
    JournalListener(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    std::vector<std::string>& journal;
    std::string label;

protected:
    void Note(const char* what, const FingerTouchPtr& f) {
        journal.push_back(label + ":" + what + " " + std::to_string(f->ID) + " @" + Vec(f->ScreenPosition));
    }
    void OnDown(const FingerTouchPtr& f) override { Note("Down", f); }
    void OnHeld(const FingerTouchPtr& f) override { Note("Held", f); }
    void OnUp(const FingerTouchPtr& f) override { Note("Up", f); }
    void OnTap(const FingerTouchPtr& f) override { Note("Tap", f); }
};

class TouchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        CorvaneTools::TouchInput::TouchInputHandler::ResetSharedManagerForTests();
        CorvaneTools::MobileInputs::MobileInputs::Reset();
        engine::Input::Main().Reset();
        engine::Input::Main().SetPointerOverInterfaceHook(nullptr);
        engine::Screen::SetVirtual(1080, 1920, 400.0f);
        settings = std::make_shared<CorvaneTools::TouchInput::TouchManagerSettings>();
        script = engine::ScriptedInput();
        journal.clear();
        frame = 0;
    }
    void TearDown() override {
        // The shared state is reset again here because it outlives the fixture: a following test
        // without this SetUp would otherwise start from this one's input.
        testsupport::EngineTest::TearDown();
        CorvaneTools::TouchInput::TouchInputHandler::ResetSharedManagerForTests();
        CorvaneTools::MobileInputs::MobileInputs::Reset();
        engine::Input::Main().Reset();
        engine::Input::Main().SetPointerOverInterfaceHook(nullptr);
        engine::Screen::SetVirtual(1080, 1920, 400.0f);
    }

    // A handler with input on and the shared manager made from `settings`.
    CorvaneTools::TouchInput::TouchManager& StartInput() {
        auto& handler = engine::SceneObject::Create("TouchInput")
                            .AddComponent<CorvaneTools::TouchInput::TouchInputHandler>(settings);
        // Initialise has to run before the next line, which dereferences the shared manager.
        handler.Initialise();
        return *CorvaneTools::TouchInput::TouchInputHandler::TOUCH_MANAGER();
    }

    JournalListener& AddListener(std::string label) {
        return engine::SceneObject::Create(label).AddComponent<JournalListener>(journal, label);
    }

    // One frame: this frame's scripted steps, then the whole frame loop.
    void Frame() {
        // The steps go in before BeginFrame and RunFrame, so touches scripted for frame n are
        // there when frame n runs. The counter rises last, which makes the first call feed frame
        // 0.
        script.Feed(frame, engine::Input::Main());
        engine::Input::Main().BeginFrame(static_cast<float>(engine::Time::kFrameStep));
        engine::FrameLoop::RunFrame();
        engine::Input::Main().EndFrame();
        ++frame;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Plays up to and including the last scripted frame: with LastFrame 5 and `frame` at 2 it runs
    // 2, 3, 4 and 5. Called again it runs nothing.
    void RunScript() { Frames(script.LastFrame() + 1 - frame); }

    engine::ScopedLogCapture log;  // keeps the console quiet; tests read it
    std::shared_ptr<CorvaneTools::TouchInput::TouchManagerSettings> settings;
    engine::ScriptedInput script;
    std::vector<std::string> journal;
    int frame = 0;
};

}  // namespace touchtest
