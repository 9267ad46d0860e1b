/*
 * Chooses a store for the current level, shows its items as cards and sells them against the
 * store's money. StoreManager picks the store, and GPStoreUI.Display replaces the container's
 * children with one card per chosen item. A click travels from the card's button to the card's own
 * onClick event and from there to GameplayStore.BuyItem. Cards and lists hold pointers into the
 * store's itemList, so the store and its items must stay in place while the cards are in use.
 */
#include "meta/store/GameplayStore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/SceneTemplates.h"
#include "foundation/utils/MathExtension.h"
#include "presentation/widgets/TweenWidgets.h"

namespace Meta::Store {

const GPStoreItem* GameplayStore::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return &itemList[static_cast<std::size_t>(index)];
}

void GameplayStore::BuyItem(const GPStoreItem& item) {
    // In 64 bits: a hostile cost must not wrap the comparison.
    const long long left = static_cast<long long>(money) - item.itemData.Cost;
    if (left < 0) return;
    // Listeners run before money is written, so they still see the balance from before the
    // purchase.
    OnBuyItem.Invoke(item);
    // A negative cost adds money, which can pass the int range; the result is then held at the
    // largest int.
    money = static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
}

std::string GPStoreItemUI::PriceText(int cost) { return cost <= 0 ? "FREE" : "$" + std::to_string(cost); }

void GPStoreItemUI::Set(const GPStoreItem& shown) {
    // Only the address is kept, and OnClickButton reads the item through it later, so a temporary
    // must not be passed.
    item = &shown;
    if (engine::Image* image = img.Get()) image->sprite = shown.uiImage;
    if (engine::Text* name = nameText.Get()) name->SetText(shown.itemData.Name);
    if (engine::Text* cost = costText.Get()) cost->SetText(PriceText(shown.itemData.Cost));
    if (engine::Button* b = button.Get()) {
        // Setting a card again would otherwise add a second handler and raise onClick twice per
        // press. This removes every other listener on the button too.
        b->onClick.Clear();
        engine::Ref<GPStoreItemUI> self = this;
        b->onClick.Subscribe([self] {
            if (GPStoreItemUI* card = self.Get()) card->OnClickButton();
        });
    }
}

void GPStoreItemUI::OnClickButton() {
    if (item) onClick.Invoke(*item);
}

std::vector<const GPStoreItem*> GPStoreUI::GetItemList(const GameplayStore& store) const {
    std::vector<const GPStoreItem*> items;
    const int count = store.GetItemCount();
    // A store with no more items than the limit is shown whole and in its own order; random
    // positions are drawn only above it.
    if (count > maxItemCountToDisplay) {
        for (int at : Tinkerkit::MathExtension::GetRandomNumbers(0, count, maxItemCountToDisplay, true))
            items.push_back(store.GetItem(at));
    } else {
        for (const GPStoreItem& item : store.itemList) items.push_back(&item);
    }
    return items;
}

GPStoreItemUI* GPStoreUI::CreateItemDisplay(const GPStoreItem& item) {
    engine::SceneObject* container = marketItemContainer.Get();
    if (!container) container = &Host();
    GPStoreItemUI* card = nullptr;
    // An unknown template, or one that yields no object, falls through to the card built in code.
    // A template that does instantiate but has no GPStoreItemUI is an error: its object is
    // destroyed and null is returned.
    if (!displayTemplate.empty() && SceneTemplates::Has(displayTemplate)) {
        if (engine::SceneObject* made = SceneTemplates::Instantiate(displayTemplate)) {
            made->SetParent(container, false);
            card = made->TryGetComponentInChildren<GPStoreItemUI>();
            if (!card) {
                engine::Log::Error("Store: the card template '" + displayTemplate + "' has no item card");
                engine::Destroy(*made);
                return nullptr;
            }
        }
    }
    if (!card) card = &BuildDefaultItemCard(*container);
    card->Set(item);
    return card;
}

void GPStoreUI::Display(GameplayStore& store) {
    Store = &store;
    engine::SceneObject* container = marketItemContainer.Get();
    if (!container) container = &Host();
    // The old children go before new cards are made, as both share the container. Walking by index
    // counts on Destroy leaving the child list unchanged during the loop.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) engine::Destroy(container->Child(i));
    const std::vector<const GPStoreItem*> items = GetItemList(store);
    engine::Log::Info("get " + std::to_string(items.size()) + " from " + store.name);
    for (std::size_t i = 0; i < items.size(); ++i) {
        GPStoreItemUI* card = CreateItemDisplay(*items[i]);
        if (!card) continue;
        GameplayStore* shop = &store;
        // The card passes its item on and the captured pointer supplies the store, so the store
        // has to outlive this subscription.
        card->onClick.Subscribe([shop](const GPStoreItem& bought) { shop->BuyItem(bought); });
        if (ScaleTween* tween = card->Host().TryGetComponent<ScaleTween>()) {
            // Cards pop in one after another: the first after 1 s, the third after 1.4 s. A card
            // that could not be made still uses up its step.
            tween->delay = 1.0f + 0.2f * static_cast<float>(i);
            tween->PlayTween();
        }
    }
}

GameplayStore* StoreManager::GetFittingStore() const {
    const int count = static_cast<int>(stores.size());
    if (count == 0) return nullptr;
    const int level = cumulatedLevel, start = storeStartingLevel, randomFrom = maxIntBeforePickingRandomFromLastStore;
    int at = 0;
    // With a starting level of 3, a threshold of 4 and six stores, level 2 gives position 0 and
    // level 5 gives position 3. From level 6 on, the draw is among positions 4 and 5. With only
    // three stores, level 5 is held at position 2.
    if (level < start + randomFrom - 1) {
        // Before the first store's level the rule gives a negative position: the first store.
        at = std::clamp(level + 1 - start, 0, count - 1);
    } else if (randomFrom < count) {
        // A negative threshold is raised to 0 so that the draw cannot give a negative position.
        at = engine::Random::Range(std::max(randomFrom, 0), count);
    } else {
        at = count - 1;  // no store past the random threshold: the last one
    }
    return stores[static_cast<std::size_t>(at)];
}

GPStoreItemUI& BuildDefaultItemCard(engine::SceneObject& parent) {
    engine::SceneObject& root = engine::SceneObject::Create("StoreItem", parent);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({300.0f, 420.0f});
    auto& card = root.AddComponent<GPStoreItemUI>();
    auto& tween = root.AddComponent<ScaleTween>();
    // The tween grows the card from nothing to full size; Display sets its delay and starts it.
    tween.from = 0.0f;
    tween.to = 1.0f;
    tween.duration = 0.25f;
    tween.loop = 1;

    auto child = [&root](const char* name, glm::vec2 at, glm::vec2 size) -> engine::SceneObject& {
        engine::SceneObject& object = engine::SceneObject::Create(name, root);
        auto& r = object.AddComponent<engine::RectTransform>();
        // With centred anchors and pivots, the image spans 180 to -60, the name -80 to -140 and
        // the price -140 to -210, which is the lower edge of the 420 high card.
        r.SetAnchoredPosition(at);
        r.SetSizeDelta(size);
        return object;
    };
    card.img = &child("Image", {0.0f, 60.0f}, {240.0f, 240.0f}).AddComponent<engine::Image>();
    card.nameText = &child("Name", {0.0f, -110.0f}, {300.0f, 60.0f}).AddComponent<engine::Text>();
    engine::SceneObject& price = child("Cost", {0.0f, -175.0f}, {300.0f, 70.0f});
    card.costText = &price.AddComponent<engine::Text>();
    // The text shares its object with the button and is its only graphic, so it must accept
    // raycasts for presses to reach the button.
    card.costText.Get()->raycastTarget = true;
    card.button = &price.AddComponent<engine::Button>();
    return card;
}

}  // namespace Meta::Store
