/*
 * Builds a reward card as a small tree of scene objects and later copies a slot's state onto it.
 * Build keeps a Ref to each widget that changes, and Show looks each one up again, skipping those
 * that are gone. Icon, title and level sit under a separate card object, while price panel and
 * overlays hang from the root, so the content can be hidden and the frame stay visible.
 */
#include "presentation/screens/RewardCardView.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "meta/databases/GameplayBonus.h"
#include "meta/reward/BossReward.h"
#include "presentation/widgets/HudSprites.h"

// With equal anchors the size is the rect's own size; with stretched anchors it is added to the
// parent's extent, so a width of -20 leaves the child 20 narrower than its parent.
engine::SceneObject& RectChild(engine::SceneObject& parent, const char* name, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

namespace {

engine::Text& AddText(engine::SceneObject& object, float size) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    return text;
}

}  // namespace

RewardCardView RewardCardView::Build(engine::SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
    RewardCardView view;
    engine::SceneObject& root = RectChild(parent, name, {0, 0}, {0, 0}, at, size);
    view.root = root;
    auto& frame = root.AddComponent<engine::Image>();
    frame.sprite = HudSprites::CardFrame;
    view.frame = frame;
    view.button = root.AddComponent<engine::Button>();
    // Full stretch with zero offset and size makes the card object cover the root exactly.
    engine::SceneObject& card = RectChild(root, "Card", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    view.card = card;
    // The icon's square follows the card's width and its lift the height: a 420 by 600 card gets a
    // 231 by 231 icon, 48 above the centre.
    engine::SceneObject& icon = RectChild(card, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, size.y * 0.08f},
                                      {size.x * 0.55f, size.x * 0.55f});
    auto& iconImage = icon.AddComponent<engine::Image>();
    // The icon must not catch the pointer, or presses on it would miss the root's button; the
    // price panel, coin and overlays do the same.
    iconImage.raycastTarget = false;
    iconImage.preserveAspect = true;
    view.icon = iconImage;
    // Sizes follow the card: the chest room's cards are smaller than the boss reward's.
    const float unit = size.x / 420.0f;
    // The unit is 1 for a card 420 wide. At 210 it is 0.5, which puts the title 25 below the top
    // edge with a font size of 20.
    view.title = AddText(RectChild(card, "Title", {0, 1}, {1, 1}, {0, -50 * unit}, {-20, 80 * unit}), 40 * unit);
    view.level = AddText(RectChild(card, "Level", {0, 0}, {1, 0}, {0, 150 * unit}, {-20, 60 * unit}), 34 * unit);
    engine::SceneObject& costPanel = RectChild(root, "CostPanel", {0, 0}, {1, 0}, {0, 60 * unit}, {-30, 90 * unit});
    auto& costBack = costPanel.AddComponent<engine::Image>();
    costBack.sprite = HudSprites::ButtonOrange;
    costBack.raycastTarget = false;
    view.costPanel = costPanel;
    engine::SceneObject& coin = RectChild(costPanel, "Coin", {0, 0.5f}, {0, 0.5f}, {50, 0}, {64, 64});
    auto& coinImage = coin.AddComponent<engine::Image>();
    coinImage.sprite = HudSprites::IconCoin;
    coinImage.raycastTarget = false;
    // Being 60 narrower than the panel and shifted 30 to the right, the text's rect starts 60 in
    // from the left and ends at the panel's right edge.
    view.costText = AddText(RectChild(costPanel, "Cost", {0, 0}, {1, 1}, {30, 0}, {-60, 0}), 44);
    engine::SceneObject& overlay = RectChild(root, "CostOverlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The overlays take the card's own shape, so no square corners stand out around it.
    auto& shade = overlay.AddComponent<engine::Image>();
    shade.sprite = HudSprites::CardFrame;
    shade.color = {0.0f, 0.0f, 0.0f, 0.55f};
    shade.raycastTarget = false;
    view.costOverlay = overlay;
    engine::SceneObject& unlock = RectChild(root, "UnlockOverlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& taken = unlock.AddComponent<engine::Image>();
    taken.sprite = HudSprites::CardFrame;
    taken.color = {0.15f, 0.6f, 0.2f, 0.55f};
    taken.raycastTarget = false;
    AddText(RectChild(unlock, "Label", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 80 * unit}), 52 * unit).SetText("已获得");
    view.unlockOverlay = unlock;
    return view;
}

// Can be called again whenever the slot changes, as it overwrites the widgets from the slot. A
// destroyed root makes it do nothing.
void RewardCardView::Show(const BossRewardSlot& slot, float scale) const {
    engine::SceneObject* rootObject = root.Get();
    if (!rootObject) return;
    rootObject->SetActive(slot.shown);
    rootObject->SetLocalScale(glm::vec3(scale));
    const GameplayBonus* bonus = slot.currentBonus;
    // Without a bonus the card object is hidden, so the icon and texts left from an earlier bonus
    // don't show.
    if (engine::SceneObject* c = card.Get()) c->SetActive(slot.cardShown && bonus);
    if (bonus) {
        if (engine::Image* i = icon.Get()) i->sprite = bonus->GetIcon();
        if (engine::Text* t = title.Get()) t->SetText(bonus->GetTitle());
        // Reward levels count from zero: level 0 reads "Lv 1". Other bonuses get an empty text,
        // which clears a level shown before.
        if (engine::Text* t = level.Get())
            t->SetText(bonus->IsWeapon() ? "Lv " + std::to_string(slot.rewardLevel + 1) : std::string());
    }
    // Locked overrides the price state: the price panel and the dark shade go, while the green
    // overlay and the gold frame appear.
    if (engine::SceneObject* p = costPanel.Get()) p->SetActive(slot.costPanel && !slot.locked);
    if (engine::Text* t = costText.Get()) t->SetText(std::to_string(slot.cost));
    if (engine::SceneObject* o = costOverlay.Get()) o->SetActive(slot.costOverlay && !slot.locked);
    if (engine::SceneObject* o = unlockOverlay.Get()) o->SetActive(slot.locked);
    if (engine::Button* b = button.Get()) b->interactable = slot.buttonEnabled;
    if (engine::Image* f = frame.Get())
        f->sprite = slot.locked ? HudSprites::CardFrameGold : HudSprites::CardFrame;
}
