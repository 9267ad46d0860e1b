#pragma once
// What the end-of-level screens and the rewarded offers share: the video check made before any
// state changes, the video request itself, the money texts and sums, and the level driver of the
// scene being shown.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "services/ads/Monetizer.h"

class LevelController;

namespace Menus {

// True when a rewarded video would be accepted now; otherwise one line names the offer and
// nothing changes, so the offer stays as it was.
bool OfferCanPlayVideo(const char* offer);

inline void SetInteractable(std::initializer_list<engine::Button*> buttons, bool value) {
    for (engine::Button* b : buttons)
        if (b) b->interactable = value;
}

inline void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

// The crosshair and the weapon selector make way for a full-screen offer.
void HideBattleMenus();

// An offer's video: nothing but one line when no video is ready; else its buttons stop being
// pressable and the video is asked for, the menu's watched or cancelled step following its end.
// A request refused after all gives the buttons back as they were.
template <class M>
void WatchOfferVideo(M& menu, const char* offer, Monetizer::RewardVideoType type,
                     std::initializer_list<engine::Button*> buttons, void (M::*watched)(), void (M::*canceled)()) {
    if (!OfferCanPlayVideo(offer)) return;
    std::vector<std::pair<engine::Ref<engine::Button>, bool>> before;
    for (engine::Button* b : buttons)
        if (b) {
            before.emplace_back(b, b->interactable);
            b->interactable = false;
        }
    engine::Ref<M> self = &menu;
    const bool accepted = Monetizer::PlayRewardedVideo(
        type,
        [self, watched] {
            if (M* m = self.Get()) (m->*watched)();
        },
        [self, canceled] {
            if (M* m = self.Get()) (m->*canceled)();
        });
    if (accepted) return;
    for (auto& [button, interactable] : before)
        if (engine::Button* b = button.Get()) b->interactable = interactable;
}

// "+{0:0,0}" with every comma replaced by a space: "+12 000".
std::string SpacedMoneyText(int money);

// round(multiplier x money), halves to even, saturated to [0, INT_MAX].
int MultipliedMoney(float multiplier, int money);
// a + b saturated to [0, INT_MAX].
int AddedMoney(int a, int b);

// The level driver of the loaded game scene (the interface outlives it), or nullptr.
LevelController* SceneLevel();

}  // namespace Menus
