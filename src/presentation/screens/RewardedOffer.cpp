/*
 * Small helpers that the offer screens share, for checking videos, clearing the battle interface,
 * and computing and formatting money.
 */
#include "presentation/screens/RewardedOffer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/ui/NumberFormat.h"
#include "flow/level/LevelController.h"
#include "presentation/menus/MenuManager.h"
#include "services/ads/Monetizer.h"

namespace Menus {

bool OfferCanPlayVideo(const char* offer) {
    if (Monetizer::CanPlayRewardedVideo()) return true;
    engine::Log::Info(std::string(offer) + ": no rewarded video ready; the offer stays as it was");
    return false;
}

void HideBattleMenus() {
    // A missing manager or menu is simply passed over.
    if (auto* manager = CorvaneTools::Menus::MenuManager::Instance())
        for (const char* name : {"crosshairMenu", "weaponChoiceMenu"})
            if (CorvaneTools::Menus::Menu* menu = manager->GetMenu(name)) menu->Hide();
}

std::string SpacedMoneyText(int money) {
    std::string text = engine::FormatText("+{0:0,0}", {money});
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

// With a multiplier of 2.5, 5 money gives 12 (from 12.5) and 3 gives 8 (from 7.5).
int MultipliedMoney(float multiplier, int money) {
    const double value = std::nearbyint(static_cast<double>(multiplier) * static_cast<double>(money));
    if (!(value > 0.0)) return 0;  // NaN too
    // Compared before the cast, because converting a double beyond int's range is undefined.
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

int AddedMoney(int a, int b) {
    // Summed as long long, so two large ints can't overflow before the clamp.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, 0, INT_MAX));
}

LevelController* SceneLevel() { return engine::FindFirst<LevelController>(); }

}  // namespace Menus
