/*
 * Drives one level from loading to the reload of the scene. Begin loads and prepares it; then
 * menus, the world map and an optional bonus choice lead to ReadyToPlay, where the first touch
 * starts the fight. LevelSuccess and FailLevel both pass through LevelEnd, and afterwards
 * continuing or retrying clears the entities and reloads. Much of this path runs through callbacks
 * and routines, so isStarted, playerStartPlaying, isEnded, won and reloadRequested keep a step
 * from running twice or out of turn.
 */
#include "flow/level/LevelController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/ecs/WorldServices.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/ecs/World.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/LevelDesign.h"
#include "flow/levels/LevelData.h"
#include "flow/levels/WaveSequence.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"
#include "foundation/core/SceneTemplates.h"
#include "foundation/pool/Stockpile.h"
#include "meta/treasury/RoomKeys.h"
#include "meta/treasury/TreasuryManager.h"
#include "meta/treasury/TreasuryPanelController.h"
#include "presentation/fx/UnMaskTransition.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/IntroMenu.h"
#include "presentation/screens/OfflineEarningMenu.h"
#include "presentation/screens/VictoryMenu.h"
#include "presentation/screens/WorldProgressionBarMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "services/ads/Monetizer.h"
#include "services/promo/CrossPromo.h"
#include "services/review/Plaudit.h"

using State = GameStartHandler::GameStartState;

namespace {
// Under the default rounding mode nearbyint takes halves to the even neighbour: 62.5 gives 62 and
// 63.5 gives 64.
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
}  // namespace

// [SECTION] Set-up and gates

void LevelController::OnCreated() {
    if (GamePlayerHandler* found = engine::FindFirst<GamePlayerHandler>()) player = found;
    playerStartPlaying = false;
    // This link and the two below are kept when already set, while a player found above replaces
    // the one held.
    if (!gameStart.Get()) gameStart = engine::FindFirst<GameStartHandler>();
    if (!wavePlayer.Get()) wavePlayer = engine::FindFirst<WaveSequencePlayer>();
    if (!crowdEndChecker.Get()) crowdEndChecker = engine::FindFirst<EnemyCrowdChecker>();
}

int LevelController::CumulatedLevel() const {
    return progression ? progression->CumulatedLevel() : 0;
}

// Builds a new snapshot on each call, so two calls in one level can differ, for example once a key
// starts dropping. Without player records or level data the matching inputs keep their defaults.
LevelGates LevelController::Gates() const {
    LevelGateInputs in;
    if (progression) {
        in.cumulatedLevel = progression->CumulatedLevel();
        in.lastLevel = progression->LastLevel();
        in.upgradeCount = progression->UpgradeCount();
    }
    if (CurrentLevelData) {
        in.levelBonusChoice = CurrentLevelData->BonusChoice();
        in.keyOnBossCount = CurrentLevelData->KeyOnBossCount();
        if (in.levelBonusChoice && progression)
            in.bonusChoiceDone = progression->BonusChoiceDone(in.lastLevel);
    }
    in.minLevelToPlayInterstitial = Monetizer::minLevelToPlayInterstitial;
    in.firstSessionLevel = FirstSessionLevel;
    in.offlineEarningToShow = offlineEarningToShow;
    in.keyIsDropping = CorvaneTools::Treasury::ReleaseKeyOnDeath::KeyIsDropping;
    return LevelGates::For(in);
}

namespace {
CorvaneTools::Menus::MenuList* HudMenus() {
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    return menus ? &menus->menuList : nullptr;
}

CorvaneTools::Menus::Menu* FindMenu(const std::string& name) {
    CorvaneTools::Menus::MenuManager* manager = CorvaneTools::Menus::MenuManager::Instance();
    return manager ? manager->GetMenu(name) : nullptr;
}
}  // namespace

// A menu that is not found is skipped without a log, here and in the helpers below, so a scene
// that lacks one still runs through the level.
void LevelController::ShowMenu(const std::string& name) {
    if (CorvaneTools::Menus::Menu* menu = FindMenu(name)) menu->Show();
}

void LevelController::ShowMenuImmediately(const std::string& name) {
    if (CorvaneTools::Menus::Menu* menu = FindMenu(name)) menu->ShowImmediately();
}

void LevelController::HideMenu(const std::string& name) {
    if (CorvaneTools::Menus::Menu* menu = FindMenu(name)) menu->Hide();
}

void LevelController::HideAllMenusImmediately() {
    if (CorvaneTools::Menus::MenuManager* manager = CorvaneTools::Menus::MenuManager::Instance())
        manager->HideAllMenusImmediately();
}

bool LevelController::IsMenuDisplayed(const std::string& name) const {
    CorvaneTools::Menus::Menu* menu = FindMenu(name);
    return menu && menu->IsDisplayed();
}

// With no handler there is nowhere to store the state, but touch input still has to follow it, so
// the fallback repeats the handler's rule: on for the two states named here, off for the rest.
void LevelController::SetGameStartState(State state) {
    if (GameStartHandler* g = gameStart.Get())
        g->SetState(state);
    else
        GameStartHandler::SetTouchInputActive(state == State::Playing || state == State::ReadyForFirstInput);
}

void LevelController::StopListeningFirstTouch() {
    if (PlayerFirstLevelInput* input = firstTouchSource.Get())
        input->OnFirstScreenTouch.Unsubscribe(firstTouch);
    // The source is emptied so that a second call finds nothing to unsubscribe; firstTouch means
    // nothing without it.
    firstTouchSource = nullptr;
}

// [SECTION] Before play

engine::Routine LevelController::Begin() {
    begun = true;
    // The game starter makes the player after the scene's components are created.
    if (!player.Get())
        if (GamePlayerHandler* found = engine::FindFirst<GamePlayerHandler>()) player = found;
    GameStartHandler::SetTouchInputActive(false);
    // A key of the last level still on its way is counted when it lands; this level waits for none.
    CorvaneTools::Treasury::ReleaseKeyOnDeath::KeyIsDropping = false;
    if (!LoadLevel()) {
        loadFailed = true;
        co_return;
    }
    co_await engine::NextFrame{};
    HandleLevelSpecifics();
    PrepareLevel();
    if (Gates().interstitialBeforeLevel) {
        // The callback holds a reference that turns null with the controller, since the
        // interstitial may end after the scene is gone. It is subscribed before the ad is played,
        // so an ad that ends at once is still heard.
        engine::Ref<LevelController> self = this;
        Monetizer::AtInterstitialEnd().Subscribe([self](bool) {
            if (LevelController* c = self.Get()) c->AfterInterstitial();
        });
        Monetizer::PlayInterstitial();
    } else {
        AfterInterstitial();
    }
}

// Checks go from the world list down to the wave sequence, and a failure returns false so that
// Begin stops. HandleLevelSpecifics and PrepareLevel rely on this: they use CurrentWorld,
// CurrentLevelData and CurrentLD without testing them.
bool LevelController::LoadLevel() {
    // Designs already in the scene go first, inactive ones included, so that the one instantiated
    // below does not share the scene with them.
    for (LevelDesign* old : engine::FindAll<LevelDesign>(engine::FindOptions{.includeInactive = true}))
        engine::Destroy(old->Host());
    if (!progression) {
        engine::Log::Error("Level: no player records installed; the level cannot start");
        return false;
    }
    CorvaneTools::Core::AssetLoadingList* worlds = CorvaneTools::Core::LoadAssetLoadingList(worldDataList);
    if (!worlds || worlds->AssetCount() <= 0) {
        engine::Log::Error("Level: the world list " + worldDataList +
                           " is missing or empty; the level cannot start");
        return false;
    }
    const int worldCount = worlds->AssetCount();
    bool worldLoop = false;
    // A negative world is as far out of the list as one past its end.
    if (progression->WorldToLoad() >= worldCount || progression->WorldToLoad() < 0) {
        // With 3 worlds the valid indexes are 0 to 2, so a saved 3 restarts at world 0, level 0,
        // and the old run's world save goes with it. worldLoop carries this to
        // SetProgressionAndSave further down.
        progression->SetWorldToLoad(0);
        progression->SetLevelToLoad(0);
        progression->DeleteWorldSave();
        engine::Log::Info("World loop detected");
        worldLoop = true;
    }
    CurrentWorld = worlds->GetAsset<WorldData>(progression->WorldToLoad(), false, true);
    if (!CurrentWorld) {
        engine::Log::Error("Level: world " + std::to_string(progression->WorldToLoad() + 1) +
                           " is missing; the level cannot start");
        return false;
    }
    CorvaneTools::Core::AssetLoadingList* levels = CurrentWorld->LevelList();
    const int levelCount = levels ? levels->AssetCount() : 0;
    if (levelCount <= 0) {
        engine::Log::Error("Level: world " + std::to_string(progression->WorldToLoad() + 1) +
                           " has no levels; the level cannot start");
        return false;
    }
    if (progression->LevelToLoad() < 0 || progression->LevelToLoad() >= levelCount) {
        // With 10 levels a saved 12 becomes 9 and a saved -1 becomes 0. The levelCount check above
        // has to come first, because std::clamp needs an upper bound that is not below the lower
        // one.
        int clamped = std::clamp(progression->LevelToLoad(), 0, levelCount - 1);
        engine::Log::Warning("Level: level " + std::to_string(progression->LevelToLoad() + 1) +
                             " is outside world " + std::to_string(progression->WorldToLoad() + 1) +
                             "'s list; playing level " + std::to_string(clamped + 1));
        progression->SetLevelToLoad(clamped);
    }
    if (engine::SceneObject* design = SceneTemplates::Instantiate(CurrentWorld->WorldLevelDesign()))
        CurrentLD = design->TryGetComponentInChildren<LevelDesign>();
    if (!CurrentLD.Get()) {
        engine::Log::Error("Level: level design '" + CurrentWorld->WorldLevelDesign() +
                           "' is missing; the level cannot start");
        return false;
    }
    CurrentLevelData = CurrentWorld->GetLevelData(progression->LevelToLoad());
    if (!CurrentLevelData || !CurrentLevelData->WaveSequence()) {
        engine::Log::Error("Level: level " + std::to_string(progression->LevelToLoad() + 1) + " of world " +
                           std::to_string(progression->WorldToLoad() + 1) +
                           " or its wave sequence is missing; the level cannot start");
        return false;
    }
    engine::Log::Info("Load world " + std::to_string(progression->WorldToLoad() + 1) + ", and level " +
                      std::to_string(progression->LevelToLoad() + 1));
    // Comes after the last check, so a level that cannot start is not recorded as the one being
    // played.
    progression->SetProgressionAndSave(progression->WorldToLoad(), progression->LevelToLoad(), worldLoop,
                                       worldCount);
    OnLevelInit.Invoke();
    return true;
}

void LevelController::HandleLevelSpecifics() {
    if (WaveSequencePlayer* waves = wavePlayer.Get()) {
        waves->InstantiateSpawners(CurrentWorld->enemySpawnerGroup);
        waves->Sequence = CurrentLevelData->WaveSequence();
        waves->KeyToSpawnCount = CurrentLevelData->KeyOnBossCount();
        waves->SpawnChest = CurrentLevelData->SpawnFlyingChest();
    }
    if (LevelColorController* colour = Host().TryGetComponent<LevelColorController>())
        colour->SetEnemyWorldColor(*CurrentWorld);
    // The default weapon, when the profile owns it; a new world run carries it alone.
    if (GamePlayerHandler* p = player.Get())
        if (PlayerWeapon* weapon = p->playerWeapon.Get();
            weapon && progression->OwnsWeapon(static_cast<int>(weapon->defaultWeapon))) {
            // Level 0 is where a world run begins. On later levels the carried weapons stay as
            // they are, and only the weapon in hand goes back to the default.
            if (progression->LevelToLoad() == 0)
                progression->StartRunWithWeapon(static_cast<int>(weapon->defaultWeapon));
            weapon->ChangeWeapon(weapon->defaultWeapon);
        }
    // Taking the bonus clears its flag, and SaveAll below has to follow so that the cleared flag
    // is what gets saved; the other order would leave the bonus in the save for another level.
    cooldownReductionPercentage = progression->TakeInfiniteAmmoNextGame() ? 100.0f : 0.0f;
    if (GamePlayerHandler* p = player.Get())
        if (PlayerStats* stats = p->stats.Get()) stats->CooldownReductionPercentage = cooldownReductionPercentage;
    progression->SaveAll();
    LevelReport = LevelDataReport{};
    LevelReport.lifeAtStart = RoundToInt(progression->HealthPercentage());
    // Tells FillLevelReport that the starting values are in; without it the report is not
    // completed at the end.
    hasLevelReport = true;
    Monetizer::ShowBanner();
    CrossPromo::RequestSquare();
}

void LevelController::PrepareLevel() {
    CurrentLD.Get()->Begin(player.Get(), this);
    OnLevelPrepare.Invoke();
}

void LevelController::AfterInterstitial() {
    CorvaneTools::Menus::MenuList* menus = HudMenus();
    ::Menus::OfflineEarningMenu* offline = menus ? menus->OfflineEarningMenu() : nullptr;
    // Stored before Gates is called, because the gate reads this member. The chain stops at the
    // first false, so DisplayEarning is asked only while FirstSessionLevel is still set.
    offlineEarningToShow = FirstSessionLevel && offline && offline->DisplayEarning();
    if (Gates().offlineEarnings) {
        engine::Ref<LevelController> self = this;
        // The level pauses on the offline earning menu, and its end resumes with the same two
        // calls that run at the bottom when the menu is not shown.
        offline->OnMenuEnd = [self] {
            if (LevelController* c = self.Get()) {
                c->LoadInterfaceMenus();
                c->StartLevel();
            }
        };
        HideAllMenusImmediately();
        ShowMenu("offlineEarningMenu");
        ShowMenuImmediately("currencyMenu");
        return;
    }
    LoadInterfaceMenus();
    StartLevel();
}

void LevelController::LoadInterfaceMenus() {
    const LevelGates gates = Gates();
    const int c = CumulatedLevel();
    HideAllMenusImmediately();
    ShowMenu("worldDisplayMenu");
    ShowMenu("healthBarMenu");
    ShowMenu("currencyMenu");
    Monetizer::ShowBanner();
    if (gates.showArsenalButton) {
        if (gates.showArsenalTuto) SetGameStartState(State::ArsenalTuto);
        ShowMenu("showArsenalMenu");
    }
    if (gates.crossPromoSquare) {
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        // The thirds are integer divisions: on a 900 by 1200 screen the position is (600, 885),
        // that is 900 - 300 and 1200 - 400 + 85.
        CrossPromo::ShowSquare(glm::vec2(static_cast<float>(w - w / 3), static_cast<float>(h - h / 3 + 85)));
    }
    ShowMenu("gameOptionsMenu");
    ShowMenu("levelStartMenu");
    // At a cumulated level of 0 there is no map to wait on, so the flow goes straight on.
    // Otherwise the map stays up and QuitWorldMap makes the same call later.
    if (c == 0) {
        AfterWorldMap();
        return;
    }
    if (gates.currencyBonusOffer) ShowMenu("currencyBonusRvMenu");
    worldMap.ShowWorldMap();
    // With LastLevel at 4 the move starts from the index of level 3 and ends one step further. At
    // LastLevel 0 in a later world, the level passed is -1.
    const int from =
        WorldMapManager::GetIndexFromWorld(progression->LastLevel() - 1, progression->LastWorld());
    worldMap.Transition(from, from + 1, 1.0f);
}

void LevelController::QuitWorldMap() {
    if (!worldMap.shown) return;  // the start button only works while the map waits
    worldMap.HideWorldMap();
    HideMenu("currencyBonusRvMenu");
    AfterWorldMap();
    if (UnMaskTransition* mask = UnMaskTransition::Instance()) mask->InThenOut(0.5f);
}

void LevelController::AfterWorldMap() {
    const LevelGates gates = Gates();
    if (gates.showWeaponChoiceButton) ShowMenu("weaponChoiceMenu");
    bool choice = gates.showBonusChoice;
    if (choice && !FindMenu("bonusChoiceMenu")) {
        engine::Log::Error("Level: no bonusChoiceMenu in the interface; the level goes on without the bonus choice");
        // Without the menu no selection could end, and the level would wait for good. Dropping the
        // choice makes the last line of this method go on to AfterSkillScreen directly.
        choice = false;
    }
    if (choice) {
        engine::Ref<LevelController> self = this;
        // Subscribed before the menu is shown, so the end of the selection cannot be missed.
        // AfterSkillScreen releases the subscription.
        selectionEnd = engine::Subscribe(bonusGenerator.OnSelectionEnd, [self] {
            if (LevelController* c = self.Get()) c->AfterSkillScreen();
        });
        ShowMenu("bonusChoiceMenu");  // its show deals the cards
        SetGameStartState(State::SkillScreen);
    }
    CrossPromo::HideSquare();
    for (const char* name :
         {"worldDisplayMenu", "gameOptionsMenu", "showArsenalMenu", "levelStartMenu", "currencyBonusRvMenu"})
        HideMenu(name);
    if (!choice) AfterSkillScreen();
}

void LevelController::AfterSkillScreen() {
    HideMenu("bonusChoiceMenu");
    RefreshWeapons();
    // Taken before play readiness drops it, so the report reaches analytics whatever was picked.
    const std::optional<BonusChoiceReport> report = bonusGenerator.choiceReport;
    WeaponType weapon = WeaponType::Cannon;
    ::Menus::WeaponChoiceMenu* weapons = nullptr;
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance()) weapons = menus->menuList.WeaponChoiceMenu();
    // The tutorial needs both a weapon as the pick and the weapon menu on screen. ReadyToPlay then
    // waits for the tutorial's button; otherwise it runs at once. Either way the rest of this
    // method runs now, so in the tutorial case the bonus listeners hear of the choice before the
    // player is ready.
    if (report && report->IsWeaponChoice(weapon) && weapons && weapons->IsDisplayed()) {
        engine::Ref<LevelController> self = this;
        weapons->OnClickButtonOnTuto = [self] {
            if (LevelController* c = self.Get()) c->ReadyToPlay();
        };
        weapons->RefreshWeaponSlotsFromPlayerEquipment();  // the weapon just taken gets its slot
        weapons->EnableTuto(weapon);
        SetGameStartState(State::WeaponTuto);
    } else {
        ReadyToPlay();
    }
    // The pointer is to the local copy, which stays valid although ReadyToPlay may already have
    // reset the generator's report. It dies with this call, so a listener has to copy what it
    // wants to keep. Null means there was no report.
    OnBonusChoice.Invoke(report ? &*report : nullptr);
    OnBonusSelectionEnd.Invoke();
    // Set even when no choice was offered, since AfterWorldMap comes here in both cases. The mark
    // belongs to the world save, hence the SaveWorldSave below.
    progression->SetBonusChoiceDone(progression->LastLevel());
    progression->SaveAll();
    progression->SaveWorldSave();
    // Cleared only after the listeners have been told. The subscription to the generator goes
    // next, and it may be the one whose callback is running this method.
    OnBonusSelectionEnd.Clear();
    selectionEnd.Reset();
    // On level 0 the player ends up holding the default weapon, even if another weapon was just
    // picked.
    if (progression->LastLevel() == 0)
        if (GamePlayerHandler* p = player.Get())
            if (PlayerWeapon* weapon = p->playerWeapon.Get()) weapon->ChangeWeapon(weapon->defaultWeapon);
}

void LevelController::ReadyToPlay() {
    SetGameStartState(State::ReadyForFirstInput);
    if (GamePlayerHandler* p = player.Get())
        if (PlayerFirstLevelInput* input = p->FirstInput.Get()) {
            // An earlier subscription is dropped first, so that a second pass through here leaves
            // one listener and not two.
            StopListeningFirstTouch();
            engine::Ref<LevelController> self = this;
            firstTouchSource = input;
            firstTouch = input->OnFirstScreenTouch.Subscribe([self] {
                if (LevelController* c = self.Get()) c->PlayerStartPlaying();
            });
        }
    ShowMenu("tapToStartMenu");
    ShowMenu("crosshairMenu");
    bonusGenerator.ResetChoiceReport();
    CurrentLD.Get()->WhenPlayerReadyToPlay();
}

void LevelController::StartLevel() {
    if (isStarted) return;
    // LoadInterfaceMenus has computed its gates by now and still saw the old value. When the world
    // map is shown, the gates AfterWorldMap computes on leaving it see false.
    FirstSessionLevel = false;
    isStarted = true;
    // The cinematic is not waited for: OnLevelStart fires below whether or not it has finished.
    StartRoutine(Intro());
    OnLevelStart.Invoke();
}

engine::Routine LevelController::Intro() {
    LevelDesign* design = CurrentLD.Get();
    IntroLevelCinematic* intro = design ? design->introCinematic.Get() : nullptr;
    if (!intro) co_return;
    intro->Begin(player.Get(), this);
    if (skipIntro)
        co_await intro->SkipCinematic();
    else
        co_await intro->PlayCinematic();
}

// [SECTION] Play

void LevelController::PlayerStartPlaying() {
    // isEnded is needed beside the first flag because LevelEnd sets playerStartPlaying back to
    // false; with that flag alone, a late touch could start a finished level again.
    if (playerStartPlaying || isEnded) return;
    StopListeningFirstTouch();
    SetGameStartState(State::Playing);
    Monetizer::ShowBanner();
    CrossPromo::HideSquare();
    playerStartPlaying = true;
    if (GamePlayerHandler* p = player.Get()) p->StartPlaying(CurrentLD.Get());
    HideMenu("tapToStartMenu");
    ShowMenu("introMenu");
    ShowMenu("crosshairMenu");
    ShowMenu("weaponChoiceMenu");
    StartRoutine(IntroBanner());
    HideMenu("showArsenalMenu");
    HideMenu("gameOptionsMenu");
    CorvaneTools::Treasury::ReleaseKeyOnDeath::RemoveKeyDrop = false;
    CurrentLD.Get()->StartWaveSequence();
    OnPlayerStartPlaying.Invoke();
    LevelAnalytics::StartPerformanceLoop();
}

namespace {

// Falls back to 0 without a wave player or a sequence, so the intro banner and the timer then
// start from zero.
float WinTime(WaveSequencePlayer* waves) { return waves && waves->Sequence ? waves->Sequence->winTime : 0.0f; }

}  // namespace

engine::Routine LevelController::IntroBanner() {
    CorvaneTools::Menus::MenuList* hud = HudMenus();
    if (::Menus::IntroMenu* intro = hud ? hud->IntroMenu() : nullptr) {
        // lround takes halves away from zero, so a win time of 45.5 is announced as 46, while the
        // timer menu later gets the unrounded value.
        intro->SetTimer(static_cast<int>(std::lround(WinTime(wavePlayer.Get()))));
        engine::Ref<LevelController> self = this;
        intro->ShowAnimateAndHide(2.0f, [self] {
            if (LevelController* c = self.Get()) c->AfterIntroBanner();
        });
        // The banner's callback carries on from here. Going on to the wait below would run
        // AfterIntroBanner a second time.
        co_return;
    }
    co_await engine::WaitSeconds{2.0};
    HideMenu("introMenu");
    AfterIntroBanner();
}

void LevelController::AfterIntroBanner() {
    if (isEnded) return;  // a level lost during the banner starts no check and no timer
    ShowMenu("timerMenu");
    ShowMenu("killCountMenu");
    if (CorvaneTools::Menus::MenuList* hud = HudMenus())
        if (::Menus::TimerMenu* timer = hud->TimerMenu()) {
            WaveSequencePlayer* waves = wavePlayer.Get();
            timer->SetTime(WinTime(waves));
            // The wave player keeps the callback, so it holds a reference that can turn null
            // rather than a plain pointer to the menu.
            engine::Ref<::Menus::TimerMenu> timerRef = timer;
            if (waves)
                waves->updateTimer = [timerRef](float remaining) {
                    if (::Menus::TimerMenu* t = timerRef.Get()) t->UpdateTimer(remaining);
                };
        }
    // The crowd check begins only after the banner, so the checker cannot win the level while the
    // banner is still up.
    if (EnemyCrowdChecker* checker = crowdEndChecker.Get()) checker->StartCheck();
    CurrentLD.Get()->StartTimer();
}

// [SECTION] End

bool LevelController::LevelEnd() {
    // Both endings pass this gate. The first caller gets true and goes on with its ending; a later
    // one gets false and returns, so a kill that clears the field just after the player's death
    // does not turn the loss into a win.
    if (isEnded) return false;
    isEnded = true;
    playerStartPlaying = false;
    if (GamePlayerHandler* p = player.Get()) p->StopPlaying();
    if (LevelDesign* design = CurrentLD.Get()) {
        design->End();
        // No group may start once the level is decided, whichever way it ended.
        design->StopWaveSequence();
    }
    if (EnemyCrowdChecker* checker = crowdEndChecker.Get()) checker->StopCheck();
    GameStartHandler::SetTouchInputActive(false);
    // Has to run while the world save still exists: health and carried weapons are read from it,
    // and LevelSuccess may delete it as soon as this method returns.
    FillLevelReport();
    LevelAnalytics::SendLevelReport(LevelReport);
    LevelAnalytics::StopPerformanceLoop();
    LevelAnalytics::SendPerformanceReport();
    OnLevelEnd.Invoke();
    return true;
}

void LevelController::FillLevelReport() {
    if (!hasLevelReport) {
        engine::Log::Error("you should Prefill report before");
        return;
    }
    LevelReport.enemyKilledCount = EnemyCrowdChecker::EnemyKilled;
    if (CurrentLevelData)
        if (WaveSequence* sequence = CurrentLevelData->WaveSequence())
            LevelReport.totalEnemyCount = sequence->GetTotalEnemyCount();
    LevelReport.lifeAtEnd = RoundToInt(progression ? progression->HealthPercentage() : 0.0f);
    if (progression) LevelReport.availableWeapons = progression->CarriedWeapons();
}

void LevelController::LevelSuccess() {
    if (!LevelEnd()) return;
    // Opens ClaimVictory and ContinueAfterVictory, which refuse to act without it.
    won = true;
    bool worldEnd = false;
    CorvaneTools::Core::AssetLoadingList* levels = CurrentWorld ? CurrentWorld->LevelList() : nullptr;
    // Progress moves on before the end sequence starts, so the gates and the progression bar read
    // the records as they stand after the win. worldEnd comes back through the reference; when it
    // is true, the finished run's world save is deleted.
    progression->IncrementLevelToLoad(levels ? levels->AssetCount() : 0, worldEnd);
    if (worldEnd) progression->DeleteWorldSave();
    StartRoutine(SuccessRoutine(worldEnd));
    OnLevelSuccess.Invoke();
}

engine::Routine LevelController::SuccessRoutine(bool worldEnd) {
    // Taken once, before the waits, so the key pause and the offers follow the situation at the
    // win even if a key lands in the meantime.
    const LevelGates gates = Gates();
    const int c = CumulatedLevel();
    if (WaveSequencePlayer* waves = wavePlayer.Get()) waves->Pause();
    CorvaneTools::Treasury::ReleaseKeyOnDeath::RemoveKeyDrop = true;
    EnemySpawner::KillAllEnemies(true);
    LevelDesign* design = CurrentLD.Get();
    if (EndLevelCinematic* end = design ? design->endCinematic.Get() : nullptr) {
        end->Begin(player.Get(), this);
        if (skipEnd)
            co_await end->SkipCinematic();
        else
            co_await end->PlayCinematic();
    }
    co_await engine::WaitSeconds{0.5};
    // The pause after the cinematic is 0.5 seconds, or 2.5 in total when a key has to be waited
    // for.
    if (gates.keyWait) {
        engine::Log::Info("Wait longer because of key");
        co_await engine::WaitSeconds{2.0};
    }
    // One offer at most, with the starting weapon ahead of the gift. The pointer is to a string
    // literal, so it stays valid while the routine is suspended.
    const char* offer = gates.startingWeaponOffer ? "startingWeaponRvMenu"
                        : gates.giftOffer         ? "randomGiftRvMenu"
                                                  : nullptr;
    if (offer) {
        co_await engine::WaitSeconds{0.5};
        // If the interface has no such menu, IsMenuDisplayed is false and the wait below ends
        // instead of holding up the victory.
        ShowMenu(offer);
        // Only trivially copyable captures: g++ 12 double-destroys others in awaited temporaries.
        co_await engine::WaitUntil{[this, offer] { return !IsMenuDisplayed(offer); }};
    }
    if (TreasuryManager::NbKeys() == 3) co_await engine::WaitSeconds{0.5};
    // Three keys open the room first; without a room configuration here, straight to the victory.
    using CorvaneTools::Treasury::TreasuryConfig;
    TreasuryConfig* config = Host().TryGetComponent<TreasuryConfig>();
    if (config && TreasuryManager::OpenTreasuryIfAvailable(config->treasuryDifficulty, treasuryTopPrizeTemplate, 100,
                                                           500, 50, 1.0f)) {
        HideAllMenusImmediately();
        ShowMenuImmediately("currencyMenu");
        CorvaneTools::Treasury::KeysPanelController::Hide();
        TreasuryManager* room = TreasuryManager::Instance();
        // Drops earlier listeners, so that closing the room starts the victory of this level
        // alone. The callback starts a new routine because this one does not wait for the room to
        // close.
        room->treasuryDidCloseEvent.Clear();
        engine::Ref<LevelController> self = this;
        room->treasuryDidCloseEvent.Subscribe([self, worldEnd](bool) {
            if (LevelController* c = self.Get()) c->StartRoutine(c->VictoryRoutine(worldEnd));
        });
    } else {
        StartRoutine(VictoryRoutine(worldEnd));
    }
    // Reached while the treasury room or the victory routine is still going; the review prompt
    // waits for neither to end.
    if (c == 3)
        if (Plaudit* review = Plaudit::Instance()) review->Show();
}

engine::Routine LevelController::VictoryRoutine(bool worldEnd) {
    HideAllMenusImmediately();
    ShowMenuImmediately("healthBarMenu");
    ShowMenuImmediately("currencyMenu");
    victoryWorldEnd = worldEnd;
    CorvaneTools::Menus::MenuList* menus = HudMenus();
    if (::Menus::VictoryMenu* victory = menus ? menus->VictoryMenu() : nullptr) victory->worldEnd = worldEnd;
    ShowMenu("victoryMenu");
    ShowMenu("worldProgressionBarMenu");
    ::Menus::WorldProgressionBarMenu* bar = menus ? menus->WorldProgressionBarMenu() : nullptr;
    if (bar) {
        // The bar is placed at LastLevel first, and the increment after the one-second wait moves
        // it on, provided it is still on screen by then.
        bar->UpdateProgression(progression->LastLevel());
        if (WorldProgressionBar* steps = bar->progressionBar.Get()) steps->StopBlinking();
    }
    co_await engine::WaitSeconds{1.0};
    if (bar && bar->IsShownOrAlmost()) bar->IncrementProgression();
}

bool LevelController::ClaimVictory(int amount) {
    // The interface outlives the scene: a claim reaching the next level's driver is not its own.
    if (reloadRequested || !won || victoryClaimed) return false;
    victoryClaimed = true;  // one payment per victory, however many presses reach it
    progression->GainLevelMoney(amount);
    if (CorvaneTools::Menus::MenuList* menus = HudMenus())
        if (::Menus::CurrencyMenu* currency = menus->currencyMenu.Get()) currency->SpawnMoney();
    // Saved here and not left to ContinueAfterVictory, so that money already claimed is kept if
    // the game is closed on the victory screen.
    progression->SaveAll();
    return true;
}

void LevelController::ContinueAfterVictory() {
    // A win is enough here, a claim is not required: continuing without one pays nothing.
    if (reloadRequested || !won) return;
    progression->SaveAll();
    ClearAll();
    ReloadGameScene();
}

int LevelController::LevelMoney() const { return CurrentLevelData ? CurrentLevelData->earnedMoney : 0; }

void LevelController::FailLevel() {
    if (!LevelEnd()) return;
    // A loss costs the world run: Retry reads this flag, deletes the world save and goes back to
    // level 0 of the same world.
    resetProgressionOnRetry = true;
    OnLevelFail.Invoke();
    StartRoutine(FailRoutine());
}

engine::Routine LevelController::FailRoutine() {
    co_await engine::WaitSeconds{0.5};
    HideAllMenusImmediately();
    ShowMenu("failMenu");
    ShowMenuImmediately("currencyMenu");
}

void LevelController::Retry() {
    // Like the claim: a press reaching the next level's driver is not its own.
    if (reloadRequested || !isEnded) return;
    OnLevelRetry.Invoke();
    if (resetProgressionOnRetry) {
        progression->DeleteWorldSave();
        progression->SetLevelToLoad(0);
    } else {
        // Health is part of the world save, so keeping the run would also keep the health the
        // level ended with. It is refilled first and that save is then written.
        progression->SetDefaultHealth();
        progression->SaveWorldSave();
    }
    progression->SaveAll();
    ClearAll();
    ReloadGameScene();
}

void LevelController::RefreshWeapons() {
    if (GamePlayerHandler* p = player.Get())
        if (PlayerStats* stats = p->stats.Get()) stats->ApplyStats(*p);
}

void LevelController::ClearAll() {
    // The cleaner also refuses new entities until the next scene's cleaner exists, so nothing
    // spawned in the frame of the reload reaches the next level.
    if (WorldEntityCleaner* cleaner = engine::FindFirst<WorldEntityCleaner>()) {
        cleaner->CleanAll({});
    } else {
        // Without a cleaner its two steps are done here. Creation is shut off first, so that
        // nothing new appears once the world has been emptied.
        WorldEntityCleaner::AllowEntityCreation = false;
        if (engine::World::HasDefault()) engine::World::Default().DestroyAllEntities();
    }
    CorvaneTools::Stockpile::Stockpile::ClearAllPools();
}

void LevelController::ReloadGameScene() {
    // Set before the load is requested, so ClaimVictory, ContinueAfterVictory and Retry turn away
    // presses that arrive while the old scene is still there.
    reloadRequested = true;
    // A reload function that has been filled in replaces the default load of scene 1.
    if (reloadGameScene)
        reloadGameScene();
    else
        engine::Scenes::LoadScene(1);
}
