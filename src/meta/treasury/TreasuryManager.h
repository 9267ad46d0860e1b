#pragma once
// The chest room: three keys open a room of chests; each key opens one chest, which holds money
// or, once per visit, the top prize. When the keys run out with chests left, three more keys are
// offered for a rewarded video. The key count and the opening count persist across launches
// ("TreasuryNbKeys", "OpeningCount"); everything else is rebuilt at each visit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "foundation/pool/ObjectTemplate.h"

namespace engine {
class KeyValueStore;
}

namespace CorvaneTools::Treasury {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

class TreasuryPanelController;

class TreasuryManager : public engine::Component {
public:
    static constexpr const char* kNbKeysKey = "TreasuryNbKeys";
    static constexpr const char* kOpeningCountKey = "OpeningCount";
    // The cap when no room is in the scene (keys still fly in after the scene went).
    static constexpr int kDefaultRequiredKeys = 3;

    static TreasuryManager* Instance() { return instance.Get(); }

    int nbRequiredKeys = 3;    // keys that open the room; also the cap of the count
    int nbAdditionalKeys = 3;  // keys one rewarded video gives
    int nbChests = 9;
    bool autoHideKeysPanel = true;  // the panel's automatic show-and-hide, which the game never asks for
    float getMoreKeysButtonDelay = 0.6f;  // seconds
    float noThanksButtonDelay = 2.0f;     // seconds
    bool noRewardedVideo = false;  // no video offer: the room closes when the keys run out
    engine::Ref<engine::SceneObject> treasury;  // the room's root
    TemplateRef openChestVfxTemplate, gotBestLootVfxTemplate;
    engine::Ref<engine::Camera> treasuryCam;
    engine::Ref<TreasuryPanelController> panel;

    engine::Event<> playRewardedVideoEvent, didOpenAChestEvent, gotTopPrizeEvent, treasuryDidOpenEvent;
    engine::Event<bool> treasuryDidCloseEvent;  // true: the top prize was won

    // [SECTION] keys (persisted at once: quitting in the room loses none)
    static int NbKeys();
    static void SetNbKeys(int value);
    // One more key, capped at the room's required count (3 without a room).
    static void PlayerObtainedKey();
    static void CancelAllKeys();
    static int MaxKeys();

    // [SECTION] the room
    static bool OpenTreasuryIfAvailable(Difficulty difficulty, TemplateRef topPrizeTemplate, int currencyMinValue,
                                        int currencyMaxValue, int currencyStepValue, float topPrizeScaleCoef);
    static void PlayerJustDidTouchAChest();
    static void PlayerDidTouchAChest();
    static void RewardedVideoHasBeenWatched();
    static void RewardedVideoHasBeenCanceled();
    static void ResetOpeningCount();

    static const TemplateRef& TopPrizeTemplate() { return topPrizeTemplate; }
    static float TopPrizeScaleCoef() { return topPrizeScaleCoef; }
    static Difficulty GetDifficulty() { return difficulty; }
    static int CurrencyMinValue() { return currencyMinValue; }
    static int CurrencyMaxValue() { return currencyMaxValue; }
    static int CurrencyStepValue() { return currencyStepValue; }
    static int RemainingOpenedChests() { return remainingOpenedChests; }
    static int OpeningCount();

    // The store the two keys live in (the game's by default).
    static engine::KeyValueStore& Store();
    static void UseStoreForTests(engine::KeyValueStore* store);
    // Forgets the cached values, as a new launch would.
    static void ResetCacheForTests();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<TreasuryManager> instance;
    static inline engine::KeyValueStore* store = nullptr;
    static inline int nbKeys = -1;  // -1 until first read
    static inline TemplateRef topPrizeTemplate;
    static inline float topPrizeScaleCoef = 1.0f;
    static inline Difficulty difficulty = Difficulty::Normal;
    static inline int currencyMinValue = 0, currencyMaxValue = 0, currencyStepValue = 0;
    static inline int remainingOpenedChests = 0;
    static inline int openingCount = -1;  // -1 until first read
};

// The room's effects and models.
class Autodestroy : public engine::Component {
public:
    float duration = 3.0f;  // seconds of scaled time

protected:
    void OnFrame() override;

private:
    float counter = 0.0f;
};

class Autorotation : public engine::Component {
public:
    glm::vec3 speed{0.0f};  // degrees per second about each local axis

protected:
    void OnFrame() override;
};

}  // namespace CorvaneTools::Treasury

// The level loop and the key carriers name it without the module's namespace.
using CorvaneTools::Treasury::TreasuryManager;
