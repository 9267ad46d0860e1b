#pragma once
// A fresh runtime with the main tween manager stepped in the tweens phase, a 1080 x 1920 screen
// and an overlay canvas to hang elements on.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace widgettest {

class WidgetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Tweens::Main().KillAll();
        engine::Screen::SetVirtual(1080, 1920);
        engine::Interface::Install();
        engine::FrameLoop::AddHook(engine::FramePhase::Tweens, "tweens", [] {
            engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        canvas = &engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Tweens::Main().KillAll();
        engine::Interface::Uninstall();
        EngineTest::TearDown();
    }

    // An element at (x, y) with its lower-left corner as pivot.
    engine::SceneObject& Element(const char* name, engine::SceneObject& parent, engine::UiRect r) {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        return object;
    }
    engine::SceneObject& Element(const char* name, engine::UiRect r = {0, 0, 100, 100}) {
        return Element(name, *canvas, r);
    }

    static void Frames(int n) { engine::FrameLoop::StepFrames(n); }
    // Frames for a span of time at 60 per second (rounded up).
    static void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.999)); }

    engine::SceneObject* canvas = nullptr;
};

}  // namespace widgettest
