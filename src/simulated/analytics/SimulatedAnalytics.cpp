/*
 * Wires the simulated services into the engine and shows their placeholder panels. Install chooses
 * the journals, configures the services and registers hooks that advance them in each frame, flush
 * the journals at its end and create the view before the first scene. The view keeps no state of
 * its own: it polls the services each late frame and shows or hides its two panels to match, while
 * the buttons call straight back into the services.
 */
#include "simulated/analytics/SimulatedAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/data/DataFolder.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "simulated/analytics/AnalyticsServices.h"
#include "simulated/analytics/Journals.h"

namespace simulated::analytics {
namespace {

// The pivot is always the centre, so position places the middle of the rectangle relative to its
// anchors. Anchors 0,0 to 1,1 with zero position and size fill the parent.
engine::RectTransform& Rect(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Builds a hidden 900 by 700 panel in the middle of the root. OnLateFrame finds it by this name,
// so the names used in Create and there must stay the same.
engine::SceneObject& Panel(engine::SceneObject& root, const char* name, const char* title, glm::vec4 colour) {
    engine::SceneObject& panel = engine::SceneObject::Create(name, root);
    Rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 700});
    auto& image = panel.AddComponent<engine::Image>();
    image.color = colour;  // opaque: an ad playing under the review prompt must not show through
    image.raycastTarget = true;  // the game under the panel gets no touches
    engine::SceneObject& label = engine::SceneObject::Create("Title", panel);
    // Anchored across the panel's top edge: a height of 200 centred 150 below it covers 50 to 250
    // below the top.
    Rect(label, {0, 1}, {1, 1}, {0, -150}, {0, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 56;
    text.color = {1, 1, 1, 1};
    text.SetText(title);
    panel.SetActive(false);
    return panel;
}

// x is the offset from the panel's centre line. At 340 wide, buttons at -200 and 200 span -370 to
// -30 and 30 to 370, which leaves a gap of 60 and stays inside the panel's half width of 450.
void AddButton(engine::SceneObject& panel, const char* name, const char* caption, float x,
               std::function<void()> onClick) {
    engine::SceneObject& button = engine::SceneObject::Create(name, panel);
    Rect(button, {0.5f, 0}, {0.5f, 0}, {x, 140}, {340, 140});
    button.AddComponent<engine::Image>().color = {0.2f, 0.45f, 0.85f, 1.0f};
    button.AddComponent<engine::Button>().onClick.Subscribe(std::move(onClick));
    engine::SceneObject& label = engine::SceneObject::Create("Label", button);
    Rect(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 48;
    text.color = {1, 1, 1, 1};
    text.SetText(caption);
}

}  // namespace

// The journals are chosen first, so that whatever the services write while being configured
// already reaches the right sinks.
void InstallSimulatedAnalytics(AnalyticsSettings settings) {
    if (settings.journals)
        Journals::OpenFiles(engine::DataFolder::Root());
    else
        Journals::Close();
    // An empty path makes the plug-in keep its consent status in memory only, so without journals
    // nothing of it is read from or written to disk.
    const std::filesystem::path root = settings.journals ? engine::DataFolder::Root() : std::filesystem::path();
    GameAnalytics::Default().Configure({.remoteConfigFolder = root});
    // Replaces any folder the caller put in the plug-in's settings.
    settings.plugin.folder = root;
    NativePlugin::Default().Configure(settings.plugin);
    ReviewService::Default().Configure(settings.review);
    // The order is fixed, so callbacks falling in the same frame come in the same order on every
    // run. The plug-in goes first and waits for its workers before the others advance.
    engine::FrameLoop::AddHook(engine::FramePhase::Frame, "SimulatedAnalytics", [] {
        NativePlugin::Default().Advance();
        GameAnalytics::Default().Advance();
        MobileAnalytics::Default().Advance();
        Social::Default().Advance();
        ReviewService::Default().Advance();
    });
    // Runs in the end-of-frame phase, so records made by the hook above go out in the frame they
    // belong to.
    engine::FrameLoop::AddHook(engine::FramePhase::EndOfFrame, "ServiceJournals", [] { Journals::Flush(); });
    engine::Scenes::AddBeforeFirstSceneHook("SimulatedServicesView", [] { SimulatedServicesView::Create(); });
}

// The workers are joined before the flush, so a record made by a job that was still finishing is
// written out too.
void ShutdownSimulatedAnalytics() {
    NativePlugin::Default().Shutdown();
    Journals::Flush();
}

SimulatedServicesView& SimulatedServicesView::Create() {
    engine::SceneObject& root = engine::SceneObject::Create(kObjectName);
    Rect(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Draws over canvases with a lower order, which the panels need to cover the game.
    root.AddComponent<engine::Canvas>().sortingOrder = 1000002;
    root.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& consent =
        Panel(root, "Consent", "Simulated privacy consent\n\n<size=60%>May we collect analytics data?</size>",
              {0.08f, 0.1f, 0.2f, 1.0f});
    // A click arrives on the main thread, so Answer passes the callback on to a worker and it
    // comes with a later Advance.
    AddButton(consent, "AcceptButton", "Accept", -200, [] { NativePlugin::Default().Answer(true); });
    AddButton(consent, "RefuseButton", "Refuse", 200, [] { NativePlugin::Default().Answer(false); });
    engine::SceneObject& review = Panel(root, "Review", "Rate this game\n\n<size=60%>(simulated store review)</size>",
                                        {0.15f, 0.12f, 0.05f, 1.0f});
    AddButton(review, "CloseButton", "Close", 0, [] { ReviewService::Default().ClosePanel(); });
    SimulatedServicesView& view = root.AddComponent<SimulatedServicesView>();
    // The view is created only once, so it has to survive scene changes.
    engine::KeepAcrossLoads(root);
    return view;
}

// Works whichever way a state changed, by button, delay or scheduled answer, because it compares
// instead of being told. SetActive is called only on a difference.
void SimulatedServicesView::OnLateFrame() {
    if (engine::SceneObject* consent = Host().FindChild("Consent")) {
        const bool open = NativePlugin::Default().WindowOpen();
        if (consent->ActiveSelf() != open) consent->SetActive(open);
    }
    if (engine::SceneObject* review = Host().FindChild("Review")) {
        const bool open = ReviewService::Default().PanelOpen();
        if (review->ActiveSelf() != open) review->SetActive(open);
    }
}

}  // namespace simulated::analytics
