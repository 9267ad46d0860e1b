/*
 * Holds one reference for each listed screen and gives it out under the screen's own class, so
 * callers need neither a name lookup nor a cast. The fields are public and assigned from outside;
 * nothing here fills or checks them. The accessors read the fields anew on each call. MenuManager
 * keeps one such list by value and offers it through a const accessor.
 */
#pragma once
// The typed list of the game's menus, set by the scene builder; everything else reaches a menu
// through it. A reference not set, or to a destroyed menu, reads nullptr.
#include "engine/core/Ref.h"

namespace Menus {
// Forward declarations keep this header, and MenuManager.h which includes it, free of the screens'
// headers; including those here could close a circle with a screen that uses the manager. Code
// that calls a method of a screen must include that screen's header itself, because the type is
// incomplete here. The classes belong to the global Menus: declared in CorvaneTools::Menus they
// would be different types.
class ArsenalMenu;
class BattleBonusRvMenu;
class BonusChoiceMenu;
class BossRewardMenu;
class CrosshairMenu;
class CurrencyBonusRvMenu;
class CurrencyMenu;
class EquippedFeedbackMenu;
class FailMenu;
class GameOptionsMenu;
class HealthBarMenu;
class IntroMenu;
class KillCountMenu;
class LevelProgressionMenu;
class LevelStartMenu;
class MoneyBonusRvMenu;
class OfflineEarningMenu;
class RandomGiftRvMenu;
class ShowArsenalMenu;
class StartingWeaponRvMenu;
class TapToStartMenu;
class TestMenu;
class TimerMenu;
class VictoryMenu;
class WaveAnnounceMenu;
class WeaponChoiceMenu;
class WorldDisplayMenu;
class WorldProgressionBarMenu;
}  // namespace Menus

namespace CorvaneTools::Menus {

// Setting a field does not register the menu. Registration by name is MenuManager's work, and its
// RemoveMenu leaves these fields as they are, so the list and the registry can differ.
struct MenuList {
    engine::Ref<::Menus::ArsenalMenu> arsenalMenu;
    engine::Ref<::Menus::BattleBonusRvMenu> battleBonusRvMenu;
    engine::Ref<::Menus::BonusChoiceMenu> bonusChoiceMenu;
    engine::Ref<::Menus::BossRewardMenu> bossRewardMenu;
    engine::Ref<::Menus::CrosshairMenu> crosshairMenu;
    engine::Ref<::Menus::CurrencyBonusRvMenu> currencyBonusRvMenu;
    engine::Ref<::Menus::CurrencyMenu> currencyMenu;
    engine::Ref<::Menus::EquippedFeedbackMenu> equippedFeedbackMenu;
    engine::Ref<::Menus::FailMenu> failMenu;
    engine::Ref<::Menus::GameOptionsMenu> gameOptionsMenu;
    engine::Ref<::Menus::HealthBarMenu> healthBarMenu;
    engine::Ref<::Menus::IntroMenu> introMenu;
    engine::Ref<::Menus::KillCountMenu> killCountMenu;
    // Field and accessor differ only in the case of the first letter. Inside the struct the
    // capitalised name means the method, so the class has to be written with its full ::Menus::
    // name.
    engine::Ref<::Menus::LevelProgressionMenu> levelProgressionMenu;
    engine::Ref<::Menus::LevelStartMenu> levelStartMenu;
    engine::Ref<::Menus::MoneyBonusRvMenu> moneyBonusRvMenu;
    engine::Ref<::Menus::OfflineEarningMenu> offlineEarningMenu;
    engine::Ref<::Menus::RandomGiftRvMenu> randomGiftRvMenu;
    engine::Ref<::Menus::ShowArsenalMenu> showArsenalMenu;
    engine::Ref<::Menus::StartingWeaponRvMenu> startingWeaponRvMenu;
    engine::Ref<::Menus::TapToStartMenu> tapToStartMenu;
    engine::Ref<::Menus::TestMenu> testMenu;
    engine::Ref<::Menus::TimerMenu> timerMenu;
    engine::Ref<::Menus::VictoryMenu> victoryMenu;
    engine::Ref<::Menus::WaveAnnounceMenu> waveAnnounceMenu;
    engine::Ref<::Menus::WeaponChoiceMenu> weaponChoiceMenu;
    engine::Ref<::Menus::WorldDisplayMenu> worldDisplayMenu;
    // Copying a MenuList copies the references and not the menus: both copies then lead to the
    // same screens, but a field set later in one does not change the other.
    engine::Ref<::Menus::WorldProgressionBarMenu> worldProgressionBarMenu;

    ::Menus::ArsenalMenu* ArsenalMenu() const;
    ::Menus::BattleBonusRvMenu* BattleBonusRvMenu() const;
    ::Menus::BonusChoiceMenu* BonusChoiceMenu() const;
    ::Menus::BossRewardMenu* BossRewardMenu() const;
    ::Menus::CrosshairMenu* CrosshairMenu() const;
    ::Menus::CurrencyBonusRvMenu* CurrencyBonusRvMenu() const;
    ::Menus::CurrencyMenu* CurrencyMenu() const;
    ::Menus::EquippedFeedbackMenu* EquippedFeedbackMenu() const;
    ::Menus::FailMenu* FailMenu() const;
    ::Menus::GameOptionsMenu* GameOptionsMenu() const;
    ::Menus::HealthBarMenu* HealthBarMenu() const;
    ::Menus::IntroMenu* IntroMenu() const;
    ::Menus::KillCountMenu* KillCountMenu() const;
    ::Menus::LevelProgressionMenu* LevelProgressionMenu() const;
    ::Menus::LevelStartMenu* LevelStartMenu() const;
    ::Menus::MoneyBonusRvMenu* MoneyBonusRvMenu() const;
    ::Menus::OfflineEarningMenu* OfflineEarningMenu() const;
    ::Menus::RandomGiftRvMenu* RandomGiftRvMenu() const;
    ::Menus::ShowArsenalMenu* ShowArsenalMenu() const;
    ::Menus::StartingWeaponRvMenu* StartingWeaponRvMenu() const;
    ::Menus::TapToStartMenu* TapToStartMenu() const;
    ::Menus::TestMenu* TestMenu() const;
    ::Menus::TimerMenu* TimerMenu() const;
    ::Menus::VictoryMenu* VictoryMenu() const;
    ::Menus::WaveAnnounceMenu* WaveAnnounceMenu() const;
    ::Menus::WeaponChoiceMenu* WeaponChoiceMenu() const;
    ::Menus::WorldDisplayMenu* WorldDisplayMenu() const;
    ::Menus::WorldProgressionBarMenu* WorldProgressionBarMenu() const;
};

}  // namespace CorvaneTools::Menus
