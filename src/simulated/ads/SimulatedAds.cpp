/*
 * Connects the simulated ad network to the running program and draws what it is showing.
 * InstallSimulatedAds gives the process's service its settings and journal, then registers two
 * hooks: one advances the service in the Frame phase, the other builds the view before the first
 * scene. The view only reads: its OnLateFrame polls the service and switches two prebuilt child
 * objects on or off to match. It finds them by name, so the names used in Create and OnLateFrame
 * must agree.
 */
#include "simulated/ads/SimulatedAds.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/data/DataFolder.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace simulated::ads {
namespace {

// Anchors {0, 0} to {1, 1} with a zero size make the object fill its parent; with equal anchors,
// as for the banner, the size is the object's own width and height.
engine::RectTransform& Rect(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                            glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Text& Label(engine::SceneObject& parent, const char* name, float fontSize) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent);
    Rect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = {1, 1, 1, 1};
    return text;
}

}  // namespace

// The static pointer owns the journal because the service gets a bare pointer and goes on using it
// after this function returns. If the data folder can't be prepared, Configure receives null
// instead of a journal.
void InstallSimulatedAds(const ServiceSettings& settings) {
    static std::unique_ptr<FileAdsJournal> journal;
    engine::PathResult folder = engine::DataFolder::Ensure();
    // Destroys the old journal first; with the assignment alone, the new object would be built on
    // the same path while the old one still existed.
    journal.reset();
    if (folder.Ok()) journal = std::make_unique<FileAdsJournal>(engine::DataFolder::Root() / "journal" / "ads.jsonl");
    MediationService& service = MediationService::Default();
    service.Configure(settings, journal.get());
    engine::Log::Info("Simulated ads: scenario " + std::string(ScenarioName(settings.scenario)) + ", seed " +
                      std::to_string(settings.seed));
    engine::FrameLoop::AddHook(engine::FramePhase::Frame, "SimulatedAds", [&service] { service.Advance(); });
    engine::Scenes::AddBeforeFirstSceneHook("SimulatedAdView", [&service] { SimulatedAdView::Create(service); });
}

SimulatedAdView& SimulatedAdView::Create(MediationService& service) {
    engine::SceneObject& root = engine::SceneObject::Create(kObjectName);
    Rect(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Above the game's interface and the banner's backdrop: the network draws its own views.
    root.AddComponent<engine::Canvas>().sortingOrder = 1000001;
    root.AddComponent<engine::GraphicRaycaster>();

    engine::SceneObject& banner = engine::SceneObject::Create("Banner", root);
    Rect(banner, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {960, 144});
    auto& bannerImage = banner.AddComponent<engine::Image>();
    bannerImage.color = {0.93f, 0.75f, 0.2f, 1.0f};
    // The banner takes no touches itself, unlike the full-screen image below.
    bannerImage.raycastTarget = false;
    Label(banner, "Label", 44).SetText("Simulated banner ad");
    banner.SetActive(false);

    engine::SceneObject& full = engine::SceneObject::Create("FullScreen", root);
    Rect(full, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& fullImage = full.AddComponent<engine::Image>();
    fullImage.color = {0.05f, 0.07f, 0.16f, 1.0f};
    fullImage.raycastTarget = true;  // the game under a full-screen ad gets no touches
    Label(full, "Label", 64);
    full.SetActive(false);

    SimulatedAdView& view = root.AddComponent<SimulatedAdView>();
    view.service = &service;
    // The view is built before the first scene, so it has to outlast the scene loads that follow.
    engine::KeepAcrossLoads(root);
    return view;
}

void SimulatedAdView::OnLateFrame() {
    if (!service) return;
    engine::SceneObject* banner = Host().FindChild("Banner");
    engine::SceneObject* full = Host().FindChild("FullScreen");
    // Laid out for a 1080-pixel-wide screen, smaller on narrower ones.
    const float scale = std::min(1.0f, static_cast<float>(engine::Screen::Width()) / 1080.0f);
    if (banner && banner->ActiveSelf() != service->BannerVisible()) banner->SetActive(service->BannerVisible());
    if (banner && banner->ActiveSelf()) {
        // At 540 pixels wide the scale is 0.5: the banner becomes 480 wide with a label of size
        // 22, while its height stays 144.
        if (auto* rect = banner->TryGetComponent<engine::RectTransform>()) rect->SetSizeDelta({960 * scale, 144});
        if (engine::SceneObject* label = banner->FindChild("Label"))
            if (auto* text = label->TryGetComponent<engine::Text>()) text->fontSize = 44 * scale;
    }
    std::optional<MediationService::Showing> showing = service->ShowingFullScreen();
    if (!full) return;
    if (full->ActiveSelf() != showing.has_value()) full->SetActive(showing.has_value());
    if (!showing) return;
    if (engine::SceneObject* label = full->FindChild("Label"))
        if (auto* text = label->TryGetComponent<engine::Text>()) {
            text->fontSize = 64 * scale;
            // Rounds up at 60 frames a second, so the count reaches 0 only when no frames are
            // left: 240 frames give 4, 61 give 2, 1 gives 1.
            const int seconds = (showing->framesLeft + 59) / 60;
            char line[160];
            std::snprintf(line, sizeof line, "%s\n\n<size=60%%>%s · closes in %d s</size>",
                          showing->format == AdFormat::Rewarded ? "Simulated rewarded video" : "Simulated interstitial",
                          showing->adUnit.c_str(), seconds);
            // The line changes about once a second, so most frames leave the text untouched.
            if (text->GetText() != line) text->SetText(line);
        }
}

}  // namespace simulated::ads
