#pragma once
// A small shop: up to three items of a store, each with its image, name and price, sold when
// the store's own money covers it. A manager picks the store that fits the player's progress.
// Nothing in the game opens it today; stores and items are data assets.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Meta::Store {

struct GPStoreItemData {
    std::string Name = "my item";
    int Cost = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("Name", Name);
        v.Field("Cost", Cost);
    }
};

struct GPStoreItem {
    std::string uiImage;  // sprite name
    GPStoreItemData itemData;
    template <class V>
    void Visit(V& v) {
        v.Field("uiImage", uiImage);
        v.Field("itemData", itemData);
    }
};

// Loaded with engine::Resources ("Stores/<name>"); name is the asset's, for the log.
struct GameplayStore {
    std::string name;
    int money = 0;
    std::vector<GPStoreItem> itemList;
    engine::Event<const GPStoreItem&> OnBuyItem;

    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("money", money);
        v.Field("itemList", itemList);
    }

    int GetItemCount() const { return static_cast<int>(itemList.size()); }
    // None at or past the count (and below 0).
    const GPStoreItem* GetItem(int index) const;
    // Raises OnBuyItem and pays, or does nothing when the money does not cover the cost.
    void BuyItem(const GPStoreItem& item);
};

class GPStoreItemUI : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Button> button;
    engine::Event<const GPStoreItem&> onClick;
    const GPStoreItem* item = nullptr;

    void Set(const GPStoreItem& shown);
    void OnClickButton();
    // "FREE" at a cost of 0 or less, else "$" and the cost.
    static std::string PriceText(int cost);

protected:
    void OnDestroyed() override { onClick.Clear(); }
};

class GPStoreUI : public engine::Component {
public:
    int maxItemCountToDisplay = 3;
    engine::Ref<engine::SceneObject> marketItemContainer;
    // A scene template holding a GPStoreItemUI; empty or unknown: the built-in card.
    std::string displayTemplate;
    GameplayStore* Store = nullptr;

    void Display(GameplayStore& store);
    // More items than shown: that many distinct random ones in drawing order; else all in order.
    std::vector<const GPStoreItem*> GetItemList(const GameplayStore& store) const;
    GPStoreItemUI* CreateItemDisplay(const GPStoreItem& item);
};

class StoreManager : public engine::Component {
public:
    int cumulatedLevel = 0;
    std::vector<GameplayStore*> stores;
    engine::Ref<GPStoreUI> storeUI;
    int maxIntBeforePickingRandomFromLastStore = 5;
    int storeStartingLevel = 3;

    // None when there is no store.
    GameplayStore* GetFittingStore() const;
};

// The card used when a store interface names no template: image, name, price and a button.
GPStoreItemUI& BuildDefaultItemCard(engine::SceneObject& parent);

}  // namespace Meta::Store
