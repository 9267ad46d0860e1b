#pragma once
// On every rewarded-offer button: greys the button out, and shows the "no video" marker, while
// no rewarded video is ready; follows Monetizer's availability announcements while enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

class RewardedDisplay : public engine::Component {
public:
    engine::Ref<engine::Button> clickButton;                 // may be empty
    engine::Ref<engine::SceneObject> unavailableRVDisplay;  // may be empty

    // True keeps the button non-interactable even with a video ready (an unaffordable upgrade).
    bool OverrideDisableButtonInteraction() const { return overrideDisable; }
    void SetOverrideDisableButtonInteraction(bool value) { overrideDisable = value; }

    void ChangeAvailability(bool available);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool overrideDisable = false;
    engine::Subscription subscription;
    engine::Ref<engine::Component> subscribedTo;  // the monetizer whose event holds the subscription
};
