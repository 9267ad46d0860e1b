/*
 * Holds the key count and the opening count behind cached statics and steers a visit to the chest
 * room. OpenTreasuryIfAvailable builds the panel, stores the visit's settings and then displays
 * it; a chest reports twice, through PlayerJustDidTouchAChest when touched and
 * PlayerDidTouchAChest once its prize is out. The statics do not belong to the room component, so
 * keys can be read and counted with no room in the scene.
 */
#include "meta/treasury/TreasuryManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/KeyValueStore.h"
#include "engine/time/Time.h"
#include "meta/treasury/RoomKeys.h"
#include "meta/treasury/TreasuryPanelController.h"

namespace CorvaneTools::Treasury {

// [SECTION] Store and keys

engine::KeyValueStore& TreasuryManager::Store() { return store ? *store : engine::KeyValueStore::Default(); }

// The cache is dropped with the store, or numbers read from the old store would be written into
// the new one. Null goes back to the default store.
void TreasuryManager::UseStoreForTests(engine::KeyValueStore* value) {
    store = value;
    ResetCacheForTests();
}

void TreasuryManager::ResetCacheForTests() {
    nbKeys = -1;
    openingCount = -1;
}

// The larger of the opening count and the video's grant, since either may be held at one time: 3
// and 5 give 5. It bounds the stored value and sets the length of the head-up row.
int TreasuryManager::MaxKeys() {
    const TreasuryManager* room = Instance();
    return room ? std::max({room->nbRequiredKeys, room->nbAdditionalKeys, 0}) : kDefaultRequiredKeys;
}

// Reads and clamps once, then answers from the cache: a stored 7 with a maximum of 3 becomes 3.
// The corrected value reaches the store only with the next SetNbKeys.
int TreasuryManager::NbKeys() {
    if (nbKeys < 0) {
        const int stored = Store().GetInt(kNbKeysKey, 0);
        nbKeys = std::clamp(stored, 0, MaxKeys());
        if (nbKeys != stored)
            engine::Log::Warning("Treasury: stored key count " + std::to_string(stored) + " is outside 0.." +
                                 std::to_string(MaxKeys()) + "; using " + std::to_string(nbKeys));
    }
    return nbKeys;
}

// Guards the lower end only; an upper limit is the caller's task. Save also writes an opening
// count that was set earlier.
void TreasuryManager::SetNbKeys(int value) {
    nbKeys = std::max(value, 0);
    Store().SetInt(kNbKeysKey, nbKeys);
    Store().Save();
}

void TreasuryManager::PlayerObtainedKey() {
    const TreasuryManager* room = Instance();
    const int cap = room ? room->nbRequiredKeys : kDefaultRequiredKeys;
    // The inner max keeps a count already above the cap from falling: with a cap of 3, 2 becomes
    // 3, 3 stays 3 and 5 stays 5.
    SetNbKeys(std::min(NbKeys() + 1, std::max(cap, NbKeys())));
    KeysPanelController::Refresh(true);
}

void TreasuryManager::CancelAllKeys() {
    SetNbKeys(0);
    KeysPanelController::Refresh(true);
}

int TreasuryManager::OpeningCount() {
    if (openingCount < 0) {
        const int stored = Store().GetInt(kOpeningCountKey, 0);
        openingCount = std::max(stored, 0);
        if (openingCount != stored)
            engine::Log::Warning("Treasury: stored opening count " + std::to_string(stored) + " is negative; using 0");
    }
    return openingCount;
}

// Set but not saved here, like the count in OpenTreasuryIfAvailable.
void TreasuryManager::ResetOpeningCount() {
    openingCount = 0;
    Store().SetInt(kOpeningCountKey, 0);
}

// [SECTION] Lifecycle

void TreasuryManager::OnCreated() { instance = this; }

void TreasuryManager::OnFirstFrame() {
    if (engine::SceneObject* root = treasury.Get()) root->SetActive(false);
    // Called for its side effect: the stored count is loaded, and a bad one logged, before the
    // first visit.
    OpeningCount();
}

void TreasuryManager::OnDestroyed() {
    if (instance.Get() == this) instance.Reset();
}

// [SECTION] The room

bool TreasuryManager::OpenTreasuryIfAvailable(Difficulty chosen, TemplateRef topPrize, int minValue, int maxValue,
                                              int stepValue, float scale) {
    TreasuryManager* room = Instance();
    // The checks down to the chest count come before any change, so a refused opening leaves the
    // room and its settings as they were.
    if (!room || NbKeys() != room->nbRequiredKeys) return false;
    TreasuryPanelController* panel = room->panel.Get();
    if (!panel) {
        engine::Log::Error("Treasury: the room has no panel; it stays closed");
        return false;
    }
    if (panel->ChestCount() <= 0) {
        engine::Log::Error("Treasury: the room has no chest places; it stays closed");
        return false;
    }
    if (engine::SceneObject* root = room->treasury.Get()) root->SetActive(true);
    panel->Init();
    // Display reads the prize, its scale and the difficulty, so they are set before that call.
    difficulty = chosen;
    topPrizeTemplate = std::move(topPrize);
    currencyMinValue = minValue;
    currencyMaxValue = maxValue;
    currencyStepValue = stepValue;
    topPrizeScaleCoef = scale;
    // Counts the chests still closed, despite the name: it starts at the full number and falls by
    // one with each touch.
    remainingOpenedChests = panel->ChestCount();
    KeysPanelController::Hide();
    panel->Display();
    room->treasuryDidOpenEvent.Invoke();
    // Saturated: a count stored at the top of the range stays there.
    openingCount = OpeningCount() == INT_MAX ? INT_MAX : OpeningCount() + 1;
    // Written with the next key change (the first chest) or at exit.
    Store().SetInt(kOpeningCountKey, openingCount);
    return true;
}

// Runs at the touch, before the chest animates, so a quick second touch already sees one key
// fewer. The spent key is saved at once.
void TreasuryManager::PlayerJustDidTouchAChest() {
    remainingOpenedChests = std::max(remainingOpenedChests - 1, 0);
    SetNbKeys(NbKeys() - 1);
    if (TreasuryPanelController* panel = TreasuryPanelController::Instance()) panel->RefreshKeys();
}

// Chooses what follows a finished chest. No closed chest is tested first, so the room can then be
// closed even with keys left. With 9 chests and 3 keys, the third chest leaves 6 closed and no
// key, which brings the video offer or, without videos, the close button. With both keys and
// chests left nothing changes.
void TreasuryManager::PlayerDidTouchAChest() {
    TreasuryManager* room = Instance();
    TreasuryPanelController* panel = TreasuryPanelController::Instance();
    if (!panel) return;
    const int closed = panel->GetNbAvailableChests();
    const int keys = NbKeys();
    if (closed == 0) {
        panel->DisplayCloseButton();
    } else if (keys == 0) {
        if (room && room->noRewardedVideo)
            panel->DisplayCloseButton();
        else
            panel->DisplayGetMoreKeysButton();
    }
    if (room) room->didOpenAChestEvent.Invoke();
}

void TreasuryManager::RewardedVideoHasBeenWatched() {
    if (TreasuryPanelController* panel = TreasuryPanelController::Instance()) panel->RewardedVideoHasBeenWatched();
}

void TreasuryManager::RewardedVideoHasBeenCanceled() {
    if (TreasuryPanelController* panel = TreasuryPanelController::Instance()) panel->Hide();
}

// [SECTION] Effects

void Autodestroy::OnFrame() {
    counter += engine::Time::DeltaTime();
    if (counter >= duration) engine::Destroy(Host());
}

void Autorotation::OnFrame() {
    // Degrees per second become this frame's angle in radians: 90 at a frame of 0.02 s turns 1.8
    // degrees. Multiplying on the right applies the turn about the object's own axes.
    const glm::vec3 turn = glm::radians(speed * engine::Time::DeltaTime());
    Host().SetLocalRotation(Host().LocalRotation() * glm::quat(turn));
}

}  // namespace CorvaneTools::Treasury
