#pragma once
// The SDK's advertising facade, a component on the SDK object: what game code (Monetizer only)
// calls for ads. It owns the banner's backdrop, a kept object from the template
// "BannerBackground", shown while the banner is displayed; banner requests made before the
// mediation service is ready wait for it frame by frame.
#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace Corvane::NimboSDK::Advertisement {

class AdvertisementManager : public engine::Component {
public:
    static constexpr const char* kBannerBackgroundTemplate = "BannerBackground";
    // Registers the backdrop template when no one has: a full-width strip at the bottom.
    static void RegisterBannerBackgroundTemplate();

    void Initialize();
    void ShowBanner(std::function<void()> onDone);
    void ShowBanner(glm::vec4 colour, std::function<void()> onDone);  // the colour is not used
    void HideBanner();
    void ShowInterstitial(std::function<void(bool)> onShown);
    void ShowRewardedVideo(std::function<void(bool)> onRewardedFinished);
    bool IsInterstitialAvailable();
    bool IsRewardedVideoAvailable();
    void ShowTestSuite();

    bool BannerDisplayed() const { return _bannerDisplayed; }
    void SetBannerDisplayed(bool value);

    bool _bannerDisplayed = false;
    engine::Ref<engine::SceneObject> BannerBackground;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Routine WaitUntilInitialized(std::function<void()> onDone);
};

}  // namespace Corvane::NimboSDK::Advertisement
