/*
 * Each test starts from a freshly installed interface with one root canvas, puts menus below it
 * with AddMenu, steps frames, and compares the strings that the menus wrote. All menus of a test
 * append to the fixture's single journal, so the order of its entries is the order in which hooks
 * and events ran, across menus too. Show and hide tweens advance as frames are stepped, because
 * SetUp hooks the main tween manager into the frame loop.
 */
#pragma once
// A small interface for menu tests: a root canvas named "UI", menus below it that journal their
// hooks, and the main tween manager stepped in the tweens phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "presentation/menus/MenuManager.h"
#include "support/EngineFixture.h"

namespace menutest {

using CorvaneTools::Menus::Body;
using CorvaneTools::Menus::Menu;
using CorvaneTools::Menus::MenuManager;
using States = CorvaneTools::Menus::Menu::States;

class JournalMenu : public Menu {
public:
    // Each transition point is noted twice, once by the virtual hook and once by the public event,
    // under names that differ by the "Event" suffix, so a test can check which of the two runs
    // first. The journal is held by reference and must outlive the menu.
    explicit JournalMenu(std::vector<std::string>& journal) : journal(journal) {
        OnShowStartEvent.Subscribe([this] { Note("ShowStartEvent"); });
        OnShowEndEvent.Subscribe([this] { Note("ShowEndEvent"); });
        OnHideStartEvent.Subscribe([this] { Note("HideStartEvent"); });
        OnHideEndEvent.Subscribe([this] { Note("HideEndEvent"); });
    }
    std::vector<std::string>& journal;
    void Note(const std::string& what) {
        // A menu with the ID "Shop" that starts to show while its object is active writes
        // "Shop:ShowStart+"; the sign is read at the moment of the call.
        journal.push_back(ID() + ":" + what + (Host().ActiveSelf() ? "+" : "-"));  // + while active
    }

protected:
    void OnShowStart() override { Note("ShowStart"); }
    void OnShowEnd() override { Note("ShowEnd"); }
    void OnHideStart() override { Note("HideStart"); }
    void OnHideEnd() override { Note("HideEnd"); }
};

class MenuTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The main manager is shared between tests, so leftover tweens are dropped before the hook
        // below starts stepping it.
        engine::Tweens::Main().KillAll();
        engine::Screen::SetVirtual(1080, 1920);
        engine::Input::Main().Reset();
        engine::Interface::Install();
        engine::FrameLoop::AddHook(engine::FramePhase::Tweens, "tweens", [] {
            engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        root = &engine::SceneObject::Create("UI");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
    }
    void TearDown() override {
        // Tweens go first, while the objects they may be moving still exist.
        engine::Tweens::Main().KillAll();
        engine::Interface::Uninstall();
        EngineTest::TearDown();
    }

    // A menu with a body (rect + canvas group) below the root.
    JournalMenu& AddMenu(const std::string& name, bool showAtInit = false) {
        engine::SceneObject& object = engine::SceneObject::Create(name, *root);
        object.AddComponent<engine::RectTransform>().Stretch();
        // No frame is stepped inside AddMenu, so showAtInit and body, though set after the
        // component is added, are in place before the frame loop first reaches the menu.
        auto& menu = object.AddComponent<JournalMenu>(journal);
        menu.showAtInit = showAtInit;
        engine::SceneObject& content = engine::SceneObject::Create("Body", object);
        auto& rect = content.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({400.0f, 200.0f});
        auto& body = content.AddComponent<Body>();
        body.rectTransform = rect;
        body.canvasGroup = content.AddComponent<engine::CanvasGroup>();
        menu.body = body;
        return menu;
    }
    MenuManager& AddManager() { return root->AddComponent<MenuManager>(); }

    static void Frames(int n) { engine::FrameLoop::StepFrames(n); }
    std::vector<std::string> Take() { return testsupport::Take(journal); }

    engine::SceneObject* root = nullptr;
    std::vector<std::string> journal;
};

}  // namespace menutest
