/*
 * Passes ad calls on to the internal advertising service and keeps a backdrop strip in step with
 * the banner. OnCreated builds the strip hidden; SetBannerDisplayed then switches it, reached from
 * the banner-requested listener, from the callback of ShowBanner and from HideBanner. Banner
 * requests wait in a routine until the service is initialised, while the other ad calls go
 * straight through.
 */
#include "services/sdk/AdvertisementFacade.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/SceneTemplates.h"
#include "services/sdk/CorvaneInternal.h"

namespace Corvane::NimboSDK::Advertisement {

using Internal::CorvaneInternal;

void AdvertisementManager::RegisterBannerBackgroundTemplate() {
    // A template registered earlier under this name is kept, so a game can supply its own
    // backdrop.
    if (SceneTemplates::Has(kBannerBackgroundTemplate)) return;
    SceneTemplates::Register(kBannerBackgroundTemplate, [](engine::SceneObject& root) {
        auto& rootRect = root.AddComponent<engine::RectTransform>();
        rootRect.SetAnchors({0, 0}, {1, 1});
        rootRect.SetSizeDelta({0, 0});
        // Above the game's menus, below the ad network's own banner.
        root.AddComponent<engine::Canvas>().sortingOrder = 1000000;
        engine::SceneObject& strip = engine::SceneObject::Create("Backdrop", root);
        auto& rect = strip.AddComponent<engine::RectTransform>();
        // Anchored along the bottom edge with its pivot there too, the strip spans the full width
        // and grows upwards: a height of 150 covers the lowest 150 units of the canvas.
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetSizeDelta({0, 100});  // the height comes from the constants
        auto& image = strip.AddComponent<engine::Image>();
        image.color = {0.11f, 0.12f, 0.15f, 1.0f};
        // Lets touches on the strip reach whatever lies beneath it.
        image.raycastTarget = false;
    });
}

void AdvertisementManager::OnCreated() {
    RegisterBannerBackgroundTemplate();
    engine::SceneObject* backdrop = SceneTemplates::Instantiate(kBannerBackgroundTemplate);
    if (backdrop) {
        engine::KeepAcrossLoads(*backdrop);
        // A template without an image or a rectangle is accepted and simply keeps its own height.
        if (auto* image = backdrop->TryGetComponentInChildren<engine::Image>())
            if (auto* rect = image->Host().TryGetComponent<engine::RectTransform>())
                rect->SetSizeDelta({rect->SizeDelta().x,
                                    static_cast<float>(CorvaneInternal::ConfigurationConstants().BannerHeight)});
        // Must match _bannerDisplayed, which starts false. If the strip were left visible,
        // SetBannerDisplayed(false) would return early and not hide it.
        backdrop->SetActive(false);
        BannerBackground = backdrop;
    }
    engine::Ref<AdvertisementManager> self = this;
    CorvaneInternal::SetBannerRequestedListener([self] {
        if (AdvertisementManager* facade = self.Get()) facade->SetBannerDisplayed(true);
    });
}

void AdvertisementManager::OnDestroyed() {
    // The backdrop is a separate object kept across scene loads, so it has to be destroyed
    // explicitly.
    if (engine::SceneObject* backdrop = BannerBackground.Get()) engine::Destroy(*backdrop);
}

void AdvertisementManager::SetBannerDisplayed(bool value) {
    // A banner can be announced by both the listener and the ShowBanner callback; the second call
    // ends here. The flag is recorded even when no backdrop exists.
    if (value == _bannerDisplayed) return;
    _bannerDisplayed = value;
    if (engine::SceneObject* backdrop = BannerBackground.Get()) backdrop->SetActive(value);
}

void AdvertisementManager::Initialize() {
    CorvaneInternal::Advertisement().Initialize();
}

void AdvertisementManager::ShowBanner(std::function<void()> onDone) {
    StartRoutine(WaitUntilInitialized(std::move(onDone)));
}

void AdvertisementManager::ShowBanner(glm::vec4, std::function<void()> onDone) {
    ShowBanner(std::move(onDone));
}

engine::Routine AdvertisementManager::WaitUntilInitialized(std::function<void()> onDone) {
    co_await engine::WaitUntil{[] { return CorvaneInternal::Advertisement().IsSdkInitialized(); }};
    engine::Ref<AdvertisementManager> self = this;
    CorvaneInternal::Advertisement().ShowBanner([self, onDone = std::move(onDone)] {
        if (onDone) onDone();
        // onDone runs even if the facade has gone by then; only the backdrop update is skipped.
        // The reference is read after onDone, which could itself have removed the facade.
        if (AdvertisementManager* facade = self.Get()) facade->SetBannerDisplayed(true);
    });
}

void AdvertisementManager::HideBanner() {
    CorvaneInternal::Advertisement().HideBanner({});
    // The strip goes away at once, without waiting for the service to confirm.
    SetBannerDisplayed(false);
}

// Unlike a banner, this request is not held back until initialisation; the service gets it
// immediately and reports through the callback.
void AdvertisementManager::ShowInterstitial(std::function<void(bool)> onShown) {
    CorvaneInternal::Advertisement().ShowInterstitial(std::move(onShown));
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) {
    CorvaneInternal::Advertisement().ShowRewardedVideo(std::move(onRewardedFinished));
}

bool AdvertisementManager::IsInterstitialAvailable() {
    return CorvaneInternal::Advertisement().IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    return CorvaneInternal::Advertisement().IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowTestSuite() {
    CorvaneInternal::Advertisement().ShowTestSuite();
}

}  // namespace Corvane::NimboSDK::Advertisement
