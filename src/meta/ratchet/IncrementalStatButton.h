#pragma once
// A generic upgrade button for an incremental stat: it shows the stat's level and the cost of
// the next one, is pressable only while its budget covers that cost, and on a press pays from
// its budget and raises the stat's level. ButtonTintChildren greys a button's child graphics
// while the button is not interactable.
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace CorvaneTools::Ratchet {

class IncrementalStat;

class IncrementalStatButton : public engine::Component {
public:
    IncrementalStat* stat = nullptr;  // an asset, not owned
    engine::Ref<engine::Text> levelIndexText, costText;
    std::vector<engine::Ref<engine::SceneObject>> activeWhenEnabled, activeWhenDisabled;
    std::vector<engine::Ref<engine::ParticleSystem>> upgradeEffectsToPlay;
    engine::Ref<engine::Button> button;
    float money = 0.0f;  // the budget the button works with
    std::optional<bool> isEnabled;  // the affordability last shown
    engine::Event<float> OnUpgrade;  // the cost paid

    void Refresh(float budget);
    void OnClick();
    void Upgrade(float cost);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Subscription levelUpdates;
    engine::SubscriptionToken clickToken = 0;
};

// Beside a button: every graphic below it (inactive ones too), but those on its own object and
// the ignored ones, takes the button's normal colour while it is interactable and its disabled
// colour while not (only the alpha with alphaOnly). Updated when the button's state changes.
class ButtonTintChildren : public engine::Component {
public:
    bool alphaOnly = true;
    std::vector<engine::Ref<engine::Graphic>> ignored;
    // The button's two tints (the interface's buttons carry none of their own).
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    engine::Ref<engine::Button> button;  // found on the same object, cached
    std::optional<bool> wasButtonInteractable;

    void UpdateChildren();
    bool IsIgnored(const engine::Graphic& graphic) const;

protected:
    void OnFrame() override;
};

}  // namespace CorvaneTools::Ratchet
