#pragma once
// The chest room's panel: the chests of one visit, the room's own key row, the top prize (its
// model and its card, shown for display only), the get-more-keys offer and the close button.
// Which batch of keys may hold the top prize comes from the difficulty: the first three keys
// (Easy), the batch after one video (Normal) or after two (Hard).
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/pool/ObjectTemplate.h"
#include "meta/reward/BossReward.h"
#include "meta/treasury/TreasuryManager.h"

class GameState;

namespace CorvaneTools::Treasury {

// Where the room's art puts its chests, in 1080 x 1920 interface units from the bottom left.
struct TreasuryRoomLayout {
    struct ChestPlace {
        float x = 0.0f, y = 0.0f;
        template <class V>
        void Visit(V& v) {
            v.Field("x", x);
            v.Field("y", y);
        }
    };
    std::vector<ChestPlace> chests;
    template <class V>
    void Visit(V& v) {
        v.Field("chests", chests);
    }
    static constexpr const char* kPath = "Configs/TreasuryRoom";
};

// Beside the level driver: the room's difficulty and the top prize drawn at each opening.
class TreasuryConfig : public engine::Component {
public:
    GameState* gameState = nullptr;
    const GameplayBonus* topPrizeBonus = nullptr;
    Difficulty treasuryDifficulty = Difficulty::Normal;

    void GetBonusPrizeType();
    static TreasuryConfig* Find();
};

class ChestButton : public engine::Component {
public:
    engine::Ref<engine::Image> currencyImage;
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::SceneObject> prizePanel;
    engine::Ref<engine::Image> bgCloseImage, bgOpenImage;
    engine::Ref<engine::SceneObject> box;  // the chest model in the room
    engine::Ref<engine::SceneObject> lid;  // turns open
    engine::Ref<engine::SceneObject> vfxPositionTransform;
    engine::Ref<engine::SceneObject> topPrizeCard;  // the card shown when this chest holds the top prize
    engine::Ref<engine::Button> button;
    BossRewardSlot topPrizeSlot;
    bool open = false;
    int lastMoney = 0;  // what the chest paid, 0 for the top prize or none yet

    void Init();
    // The chest's button.
    void PlayerDidTouch();
    bool IsOpen() const { return open; }
    // The opening's routine is done (money counted or prize granted).
    bool Settled() const { return settled; }

private:
    engine::Routine OpenChest(bool topPrize);
    void DidWinCurrency(int value);
    void DidWinTopPrize();
    bool settled = true;
};

class TreasuryPanelController : public engine::Component {
public:
    static TreasuryPanelController* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> mainPanel, prizesPanel, keysPanel;
    TemplateRef chestButtonTemplate;
    TemplateRef chestModelTemplate;  // one per chest, under modelsRoot
    engine::Ref<engine::SceneObject> modelsRoot;
    TemplateRef keyToggleTemplate;
    engine::Ref<engine::SceneObject> getMoreKeysButton, noThanksButton, closeButton;
    engine::Ref<engine::Text> getMoreKeysText;
    engine::Ref<engine::SceneObject> topPrizeContainer, jumpingTopPrize, jumpingTopPrizeContainer;
    engine::Ref<engine::SceneObject> topPrizeYes, topPrizeNo;
    engine::Ref<engine::SceneObject> topPrizeCard;  // the top prize's card, display only
    BossRewardSlot topPrizeSlot;
    std::vector<glm::vec2> chestPlaces;  // on a 1080 x 1920 screen, one per chest the room can hold
    glm::vec2 chestSize{230.0f, 230.0f};  // on that screen

    int sessionCpt = 0;
    int bestLootSession = 0;
    bool topPrizeDidPop = false;
    glm::vec3 currentAnimatedCurrencyPopPosition{0.0f};
    std::vector<engine::Ref<ChestButton>> chestButtons;
    std::vector<engine::Ref<engine::Toggle>> keyToggles;

    void Init();
    void Display();
    void RefreshKeys();
    int GetNbAvailableChests() const;
    int GetNbKeysForThisSession() const;
    void CreateKeysPanel();
    void DisplayCloseButton();
    void DisplayGetMoreKeysButton();
    void GetMoreKeysButtonPushed();
    void DontWantMoreKeysButtonPushed();
    void RewardedVideoHasBeenWatched();
    void Hide();
    void Kill();
    void GotTopPrize();
    static void SetLayerRecursively(engine::SceneObject* object, int layer);
    // The chests this visit shows: the room's places, at most the manager's count.
    int ChestCount() const;
    bool OfferShown() const;
    bool Busy() const;  // a chest is still opening

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Routine OfferRoutine();
    static void ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown);
    engine::RoutineHandle offer{};
    static inline engine::Ref<TreasuryPanelController> instance;
};

// The scene's player profile (through the room's configuration), or none.
PlayerSave* RoomProfile();
GameState* RoomGameState();

}  // namespace CorvaneTools::Treasury
