#pragma once
// What the end-of-level screens and the rewarded offers share: the video check made before any
// state changes, the money texts and sums, and the level driver of the scene being shown.
#include <string>

class LevelController;

namespace Menus {

// True when a rewarded video would be accepted now; otherwise one line names the offer and
// nothing changes, so the offer stays as it was.
bool OfferCanPlayVideo(const char* offer);

// "+{0:0,0}" with every comma replaced by a space: "+12 000".
std::string SpacedMoneyText(int money);

// round(multiplier x money), halves to even, saturated to [0, INT_MAX].
int MultipliedMoney(float multiplier, int money);
// a + b saturated to [0, INT_MAX].
int AddedMoney(int a, int b);

// The level driver of the loaded game scene (the interface outlives it), or nullptr.
LevelController* SceneLevel();

}  // namespace Menus
