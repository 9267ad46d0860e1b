/*
 * Reads each typed reference of MenuList as a plain pointer. The accessors all work alike: each
 * calls Get on its own field at the moment of the call, so nothing is cached and a menu destroyed
 * since the last call is noticed. The screens' headers are included here, which lets code that
 * only passes these pointers around use MenuList.h without them.
 */
#include "presentation/menus/MenuList.h"

#include "presentation/screens/ArsenalMenu.h"
#include "presentation/screens/BattleBonusRvMenu.h"
#include "presentation/screens/BonusChoiceMenu.h"
#include "presentation/screens/BossRewardMenu.h"
#include "presentation/screens/CrosshairMenu.h"
#include "presentation/screens/CurrencyBonusRvMenu.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/EquippedFeedbackMenu.h"
#include "presentation/screens/FailMenu.h"
#include "presentation/screens/GameOptionsMenu.h"
#include "presentation/screens/HealthBarMenu.h"
#include "presentation/screens/IntroMenu.h"
#include "presentation/screens/KillCountMenu.h"
#include "presentation/screens/LevelProgressionMenu.h"
#include "presentation/screens/LevelStartMenu.h"
#include "presentation/screens/MoneyBonusRvMenu.h"
#include "presentation/screens/OfflineEarningMenu.h"
#include "presentation/screens/RandomGiftRvMenu.h"
#include "presentation/screens/ShowArsenalMenu.h"
#include "presentation/screens/StartingWeaponRvMenu.h"
#include "presentation/screens/TapToStartMenu.h"
#include "presentation/screens/TestMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/VictoryMenu.h"
#include "presentation/screens/WaveAnnounceMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "presentation/screens/WorldDisplayMenu.h"
#include "presentation/screens/WorldProgressionBarMenu.h"

namespace CorvaneTools::Menus {

::Menus::ArsenalMenu* MenuList::ArsenalMenu() const {
    // The leading :: of the return type selects the global namespace Menus, where the screens are
    // declared. Without it, the name Menus would be found as CorvaneTools::Menus, which has no
    // such class.
    return arsenalMenu.Get();
}
::Menus::BattleBonusRvMenu* MenuList::BattleBonusRvMenu() const {
    return battleBonusRvMenu.Get();
}
::Menus::BonusChoiceMenu* MenuList::BonusChoiceMenu() const {
    return bonusChoiceMenu.Get();
}
::Menus::BossRewardMenu* MenuList::BossRewardMenu() const {
    return bossRewardMenu.Get();
}
::Menus::CrosshairMenu* MenuList::CrosshairMenu() const {
    return crosshairMenu.Get();
}
::Menus::CurrencyBonusRvMenu* MenuList::CurrencyBonusRvMenu() const {
    return currencyBonusRvMenu.Get();
}
::Menus::CurrencyMenu* MenuList::CurrencyMenu() const {
    // The method is const but the menu it returns is not: constness covers the list's references,
    // so code that holds the manager's const list can still change the menus.
    return currencyMenu.Get();
}
::Menus::EquippedFeedbackMenu* MenuList::EquippedFeedbackMenu() const {
    return equippedFeedbackMenu.Get();
}
::Menus::FailMenu* MenuList::FailMenu() const {
    return failMenu.Get();
}
::Menus::GameOptionsMenu* MenuList::GameOptionsMenu() const {
    return gameOptionsMenu.Get();
}
::Menus::HealthBarMenu* MenuList::HealthBarMenu() const {
    return healthBarMenu.Get();
}
::Menus::IntroMenu* MenuList::IntroMenu() const {
    return introMenu.Get();
}
::Menus::KillCountMenu* MenuList::KillCountMenu() const {
    return killCountMenu.Get();
}
::Menus::LevelProgressionMenu* MenuList::LevelProgressionMenu() const {
    // The pointer is good only while the menu lives, so ask the list again later instead of
    // keeping the result.
    return levelProgressionMenu.Get();
}
::Menus::LevelStartMenu* MenuList::LevelStartMenu() const {
    return levelStartMenu.Get();
}
::Menus::MoneyBonusRvMenu* MenuList::MoneyBonusRvMenu() const {
    return moneyBonusRvMenu.Get();
}
::Menus::OfflineEarningMenu* MenuList::OfflineEarningMenu() const {
    return offlineEarningMenu.Get();
}
::Menus::RandomGiftRvMenu* MenuList::RandomGiftRvMenu() const {
    return randomGiftRvMenu.Get();
}
::Menus::ShowArsenalMenu* MenuList::ShowArsenalMenu() const {
    return showArsenalMenu.Get();
}
::Menus::StartingWeaponRvMenu* MenuList::StartingWeaponRvMenu() const {
    return startingWeaponRvMenu.Get();
}
::Menus::TapToStartMenu* MenuList::TapToStartMenu() const {
    return tapToStartMenu.Get();
}
::Menus::TestMenu* MenuList::TestMenu() const {
    return testMenu.Get();
}
::Menus::TimerMenu* MenuList::TimerMenu() const {
    return timerMenu.Get();
}
::Menus::VictoryMenu* MenuList::VictoryMenu() const {
    // A non-null result tells that the reference is set and its menu still exists, not that the
    // menu is displayed.
    return victoryMenu.Get();
}
::Menus::WaveAnnounceMenu* MenuList::WaveAnnounceMenu() const {
    return waveAnnounceMenu.Get();
}
::Menus::WeaponChoiceMenu* MenuList::WeaponChoiceMenu() const {
    return weaponChoiceMenu.Get();
}
::Menus::WorldDisplayMenu* MenuList::WorldDisplayMenu() const {
    return worldDisplayMenu.Get();
}
::Menus::WorldProgressionBarMenu* MenuList::WorldProgressionBarMenu() const {
    // Fields and accessors are paired by hand. A further menu takes a forward declaration, a field
    // and a method declaration in MenuList.h, then a body here that reads the matching field.
    return worldProgressionBarMenu.Get();
}

}  // namespace CorvaneTools::Menus
