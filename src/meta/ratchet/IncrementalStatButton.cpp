/*
 * Ties a button to a stat and to a budget kept in money, and separately tints a button's child
 * graphics. Refresh redraws the texts and the enabled state; it runs at creation, on a level
 * update and when called with a new budget. A click goes through OnClick, which checks the cost,
 * to Upgrade, which pays and raises the level. ButtonTintChildren polls its button and repaints
 * when interactable has changed.
 */
#include "meta/ratchet/IncrementalStatButton.h"

#include <string>

#include "meta/ratchet/IncrementalStat.h"

namespace CorvaneTools::Ratchet {

// [SECTION] IncrementalStatButton

void IncrementalStatButton::OnCreated() {
    Refresh(money);
    if (engine::Button* b = button.Get()) {
        // The handler keeps a Ref and resolves it at click time, so a click does nothing once the
        // Ref yields null.
        engine::Ref<IncrementalStatButton> self = this;
        clickToken = b->onClick.Subscribe([self] {
            if (IncrementalStatButton* s = self.Get()) s->OnClick();
        });
    }
    // This handler captures plain this, so it relies on OnDestroyed resetting levelUpdates.
    if (stat) levelUpdates = engine::Subscribe(stat->OnLevelUpdated, [this](int) { Refresh(money); });
}

void IncrementalStatButton::OnDestroyed() {
    if (engine::Button* b = button.Get(); b && clickToken) b->onClick.Unsubscribe(clickToken);
    clickToken = 0;
    levelUpdates.Reset();
}

void IncrementalStatButton::Refresh(float budget) {
    money = budget;
    if (!stat) return;
    const float cost = stat->Cost();
    if (engine::Text* t = levelIndexText.Get()) t->SetText(std::to_string(stat->Level()));
    if (engine::Text* t = costText.Get()) t->SetText(std::to_string(IncrementalStat::CostToInt(cost)));
    const bool affordable = money >= cost;
    // isEnabled starts empty, and an empty optional equals neither true nor false, so the first
    // pass with a stat sets the button and both object lists.
    if (isEnabled == affordable) return;
    isEnabled = affordable;
    if (engine::Button* b = button.Get()) b->interactable = affordable;
    for (const auto& object : activeWhenEnabled)
        if (engine::SceneObject* o = object.Get()) o->SetActive(affordable);
    for (const auto& object : activeWhenDisabled)
        if (engine::SceneObject* o = object.Get()) o->SetActive(!affordable);
}

void IncrementalStatButton::OnClick() {
    if (!stat) return;
    const float cost = stat->Cost();
    if (cost <= money) Upgrade(cost);
}

void IncrementalStatButton::Upgrade(float cost) {
    money -= cost;
    if (!stat) return;
    // Raised before SetLevel, so Cost() still refers to the level being bought.
    OnUpgrade.Invoke(stat->Cost());
    stat->SetLevel(stat->Level() + 1);
    for (const auto& effect : upgradeEffectsToPlay)
        if (engine::ParticleSystem* fx = effect.Get()) fx->Play();
}

// [SECTION] ButtonTintChildren

bool ButtonTintChildren::IsIgnored(const engine::Graphic& graphic) const {
    for (const auto& g : ignored)
        if (g.Get() == &graphic) return true;
    return false;
}

void ButtonTintChildren::OnFrame() {
    engine::Button* b = button.Get();
    if (!b) {
        b = Host().TryGetComponent<engine::Button>();
        button = b;
    }
    if (!b) return;
    // The tint is applied on a change only; graphics added later keep their colour until the next
    // change or a direct UpdateChildren call.
    if (wasButtonInteractable && *wasButtonInteractable == b->interactable) return;
    UpdateChildren();
}

void ButtonTintChildren::UpdateChildren() {
    engine::Button* b = button.Get();
    if (!b) b = Host().TryGetComponent<engine::Button>();
    if (!b) return;
    button = b;
    wasButtonInteractable = b->interactable;
    const glm::vec4 tint = b->interactable ? normalColor : disabledColor;
    for (engine::Graphic* graphic : Host().GetComponentsInChildren<engine::Graphic>(true)) {
        if (&graphic->Host() == &Host() || IsIgnored(*graphic)) continue;
        if (alphaOnly)
            graphic->color.a = tint.a;
        else
            graphic->color = tint;
    }
}

}  // namespace CorvaneTools::Ratchet
