/*
 * Keeps one set of developer options and uses it to decide which tools exist. InstallDevTools
 * stores the options and connects the console, the map's developer check and the panels;
 * AddGameSceneTools then adds the scene's tools according to them. Install first, because the
 * later calls read the stored options.
 */
#include "devtools/DevTools.h"

#include "devtools/capture/FpsToText.h"
#include "devtools/console/Console.h"
#include "devtools/console/ConsoleCmd.h"
#include "devtools/console/ConsolePanel.h"
#include "devtools/overlay/OverlayPanel.h"
#include "devtools/overlay/TesselGUI.h"
#include "devtools/overlay/TesselMethods.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/devui/DevUi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/worldmap/WorldMapManager.h"

namespace devtools {
namespace {

// Created on first use and returned by reference, so InstallDevTools can overwrite it in place.
DevToolsOptions& Options() {
    static DevToolsOptions options;
    return options;
}

// A small label in the top-right corner, above every menu.
void AddFrameRateLabel() {
    engine::SceneObject& root = engine::SceneObject::Create("FrameRateLabel");
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>().sortingOrder = 2000000;
    engine::SceneObject& label = engine::SceneObject::Create("Fps", root);
    auto& rect = label.AddComponent<engine::RectTransform>();
    // Anchors and pivot share the top-right corner, so the offset of -20, -20 is a margin from
    // that corner at any screen size.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-20, -20});
    rect.SetSizeDelta({160, 60});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 44.0f;
    text.alignment = engine::TextAnchor::MiddleRight;
    text.raycastTarget = false;
    auto& fps = label.AddComponent<Performance::FpsToText>();
    fps.TargetText = text;
    fps.ZeroAllocOnly = true;
}

}  // namespace

// Evaluated afresh on every call, so a mode switched on later in the console counts. No console
// means false, unless the options already decided.
bool DeveloperMode() {
    const DevToolsOptions& options = Options();
    if (options.openConsole || options.openOverlay) return true;
    CorvaneTools::Consoles::Console* console = engine::FindFirst<CorvaneTools::Consoles::Console>();
    return console && console->DeveloperMode();
}

void InstallDevTools(const DevToolsOptions& options) {
    Options() = options;
    using CorvaneTools::Consoles::Console;
    Console* console = Console::Instance();
    if (console && (options.openConsole || options.openOverlay)) console->EnterDeveloperModeForRun();
    if (console && options.openConsole) Console::Show();
    // Set before the early return below, so the map gets its check even when the developer
    // interface is closed.
    WorldMap::WorldMapManager::developerMode = [] { return DeveloperMode(); };
    if (!engine::DevUi::IsOpen()) return;
    engine::DevUi::AddPanel(DrawConsolePanel);
    engine::DevUi::AddPanel(DrawOverlayPanel);
}

void AddGameSceneTools(GameState& gameState) {
    engine::SceneObject& object = engine::SceneObject::Create("DevTools");
    // Both components keep the address, so gameState must outlive them.
    object.AddComponent<CorvaneTools::Consoles::ConsoleCmd>().gameState = &gameState;
    object.AddComponent<CorvaneTools::Tessel::TesselMethods>().gameState = &gameState;
    if (Options().showFps) AddFrameRateLabel();
    // The frame rate label above does not depend on developer mode. The search prevents a second
    // overlay when one has survived a load.
    if (!DeveloperMode() || engine::FindFirst<CorvaneTools::Tessel::TesselGUI>()) return;
    // The overlay is kept across loads from its first frame on; only developers get one.
    auto& overlay = engine::SceneObject::Create("TesselGUI").AddComponent<CorvaneTools::Tessel::TesselGUI>();
    if (Options().openOverlay) overlay.showOnFirstFrame = true;
}

}  // namespace devtools
