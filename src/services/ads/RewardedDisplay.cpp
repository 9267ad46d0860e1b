/*
 * Keeps a rewarded-offer button in step with video availability. OnEnabled subscribes to the
 * monetizer's event and OnDisabled ends that subscription, while both the event and enabling feed
 * ChangeAvailability, which updates button, marker and analytics.
 */
#include "services/ads/RewardedDisplay.h"

#include "services/ads/Monetizer.h"
#include "services/analytics/LevelAnalytics.h"

void RewardedDisplay::OnEnabled() {
    if (Monetizer* monetizer = Monetizer::Instance()) {
        engine::Ref<RewardedDisplay> self = this;
        subscription = engine::Subscribe(monetizer->OnRewardedVideoAvailabilityChange, [self](bool available) {
            if (RewardedDisplay* display = self.Get()) display->ChangeAvailability(available);
        });
        subscribedTo = static_cast<engine::Component*>(monetizer);
    }
    // The event reports changes only, so the present state is applied here, even when there is no
    // monetizer instance to subscribe to.
    ChangeAvailability(Monetizer::IsRewardedVideoAvailable());
}

void RewardedDisplay::OnDisabled() {
    // The monetizer may be gone first (quit): then its event went with it.
    if (subscribedTo.Get())
        subscription.Reset();
    else
        subscription.Release();
    subscribedTo = nullptr;
}

void RewardedDisplay::ChangeAvailability(bool available) {
    if (engine::Button* button = clickButton.Get()) button->interactable = available && !overrideDisable;
    if (engine::SceneObject* marker = unavailableRVDisplay.Get()) marker->SetActive(!available);
    if (!available) LevelAnalytics::SendRewardedNotAvailable();
}
