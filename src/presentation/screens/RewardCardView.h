#pragma once
// One reward card on screen, as the boss reward and the chest room show it: frame, icon, title,
// weapon level, price panel, the overlay while it cannot be afforded and the one once taken.
// The card's state lives in its BossRewardSlot; Show copies it onto the widgets.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class BossRewardSlot;

// A child with a rect: anchors, pivot at its centre, position from the anchors, size.
engine::SceneObject& RectChild(engine::SceneObject& parent, const char* name, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size);

struct RewardCardView {
    engine::Ref<engine::SceneObject> root, card, costPanel, costOverlay, unlockOverlay;
    engine::Ref<engine::Image> frame, icon;
    engine::Ref<engine::Text> title, level, costText;
    engine::Ref<engine::Button> button;

    // Centred on at (pixels from the parent's bottom left), size in pixels.
    static RewardCardView Build(engine::SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size);
    void Show(const BossRewardSlot& slot, float scale = 1.0f) const;
};
