/*
 * Plays the game unattended and reports each finished level as a BotLevelLine. BeforeFrame finds
 * the current LevelController, hands a new one to Watch for its counters and end handlers, then
 * lets the Play methods and Fight act, either by pressing interface buttons or by queueing touches
 * in script. PlayArsenal goes first and returns true to keep the frame for itself, which holds
 * back the map, the tap and the fight. EndOfLevel gathers a line and PushLine completes it, at
 * once after a failure but only after the claim following a win. Purchases lower moneyAtLastLine,
 * so a line shows what the level paid.
 */
#include "app/Bot.h"

#include <cstdio>
#include <utility>

#include "battle/ecs/EntityComponents.h"
#include "battle/environment/CutTree.h"
#include "battle/events/AirStrike.h"
#include "battle/player/FPSAimController.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerBonus.h"
#include "battle/spawn/CrowdSpawners.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "content/LevelInterface.h"
#include "content/TreasuryRoom.h"
#include "engine/audio/Audio.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/Fields.h"
#include "engine/ecs/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Interface.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/GameStartHandler.h"
#include "flow/saves/PlayerSave.h"
#include "flow/state/GameState.h"
#include "flow/level/LevelController.h"
#include "meta/arsenal/ArsenalUI.h"
#include "meta/battlebonus/PowerUp.h"
#include "meta/treasury/RoomKeys.h"
#include "meta/treasury/TreasuryPanelController.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/ArsenalMenu.h"
#include "presentation/screens/EquippedFeedbackMenu.h"
#include "presentation/screens/LevelStartMenu.h"
#include "presentation/screens/ShowArsenalMenu.h"
#include "presentation/widgets/PressWidgets.h"
#include "presentation/screens/BattleBonusRvMenu.h"
#include "presentation/screens/BattleHud.h"
#include "presentation/screens/BetweenLevelMenus.h"
#include "presentation/screens/MoneyBonusRvMenu.h"
#include "presentation/screens/BonusChoiceMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "presentation/screens/BossRewardMenu.h"
#include "presentation/screens/FailMenu.h"
#include "presentation/screens/MoneyBonusRvMenu.h"
#include "presentation/screens/OfflineEarningMenu.h"
#include "presentation/screens/RandomGiftRvMenu.h"
#include "presentation/screens/StartingWeaponRvMenu.h"
#include "presentation/screens/VictoryMenu.h"
#include "services/ads/Monetizer.h"
#include "simulated/analytics/NativePlugin.h"

namespace app {
namespace {

// The bot goes for coins only while the nearest enemy is farther up the field than this.
constexpr float kPickUpSafeZ = 62.0f;  // 50 m past the wall

// The path Interface::Press takes: names from below the interface root down to object.
std::string InterfacePath(const engine::SceneObject& object) {
    // The loop stops at the ancestor that has no parent, so that one is left out: for root/A/B/C
    // the result grows from C to B/C to A/B/C. Callers put kInterfaceRoot in front when they
    // press.
    std::string path = object.Name();
    for (const engine::SceneObject* p = object.Parent(); p && p->Parent(); p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// A null button counts as not interactable, so callers can pass the result of a lookup or a Ref
// directly.
bool Interactable(const engine::Button* button) {
    return button && button->interactable && button->Enabled() && button->Host().ActiveInHierarchy();
}

// Ally entities on the field when the level owns troops or barriers, else -1.
int AlliesAlive(LevelController& level) {
    GamePlayerHandler* player = level.player.Get();
    PlayerBonus* bonus = player ? player->playerBonus.Get() : nullptr;
    const PlayerAllies* allies = bonus ? bonus->playerAllies.Get() : nullptr;
    // 0 and -1 mean different things to BotLevelLine::Text: a level that owned allies and lost
    // them prints "allies 0", while one that owned none prints nothing about them.
    if (!allies || !(allies->OwnKnightAlly || allies->OwnArcherAlly || allies->OwnGiantAlly || allies->OwnBarriers))
        return -1;
    if (!engine::World::HasDefault()) return 0;
    return static_cast<int>(engine::World::Default().Query().All<AllyTag>().Build().Count());
}

int AdsCompleted() {
    const Monetizer* ads = engine::FindFirst<Monetizer>();
    // A running total, not a figure for one level; PushLine subtracts what earlier lines have
    // already reported.
    return ads ? ads->completedInterstitials + ads->completedRewardedVideos : 0;
}

}  // namespace

std::string BotLevelLine::Text() const {
    char text[160];
    // snprintf cuts the text at 159 characters plus the terminator. The optional parts below are
    // added to a std::string instead, so a long list of picks is not cut.
    std::snprintf(text, sizeof text,
                  "world %d level %d result %s game %.2f s enemies %lld kills %d shots %lld health %d ads %d money %d",
                  world, level, result.c_str(), gameTime, enemiesSpawned, kills, shots, health, adsShown, money);
    std::string out = picks.empty() ? std::string(text) : std::string(text) + " picks " + picks;
    // These parts appear only when they have something to tell, so a line without "trees" means
    // none were knocked down. Allies are tested against 0 inclusive because -1 is their "not
    // owned" value.
    if (offerMoney > 0) out += " offer " + std::to_string(offerMoney);
    if (treesKnocked > 0) out += " trees " + std::to_string(treesKnocked);
    if (airStrikes > 0) out += " strikes " + std::to_string(airStrikes);
    if (pickUps > 0) out += " pickups " + std::to_string(pickUps);
    if (alliesAlive >= 0) out += " allies " + std::to_string(alliesAlive);
    return out;
}

void Bot::Watch(LevelController& level) {
    watched = &level;
    // The base is taken at the first controller that finds a progression, and after that PushLine
    // moves it on. With a starting balance of 500 and a first level that pays 120, the line says
    // 120 and not 620.
    if (!moneyBaseSet && LevelController::progression) {
        moneyBaseSet = true;  // a profile played before starts with its own balance
        moneyAtLastLine = LevelController::progression->Money();
    }
    // From here on everything that belongs to a single level is put back. Values that span the
    // run, such as optionsLooked, victoriesSeen and roomFrame, are left alone on purpose.
    tapped = false;
    slotPressed = false;
    offerDecided = offerWatched = false;
    arsenalVisited = false;
    picks.clear();
    boughtPick = false;
    if (fingerDown) {  // a finger still down from the last level goes up first
        script.Up(static_cast<int>(engine::Time::FrameCount()), fingerAt, 1);
        fingerDown = false;
    }
    shots = 0;
    burstFramesLeft = 0;
    // These static counters run on from level to level, so the bot notes where they stand now and
    // EndOfLevel takes the difference: 300 here and 340 at the end give 40 enemies.
    spawnedAtStart = CrowdSpawner::TotalSpawned;
    treesAtStart = CutTree::knockedCount;
    strikesAtStart = AirStrike::launchCount;
    // Makes Fight subscribe to the weapons of the new level's rack; it subscribes only when the
    // rack differs from this one.
    countedRack = nullptr;
    // The events die with the controller, and the handlers with them; the bot outlives both.
    level.OnLevelSuccess.Subscribe([this] {
        // The handler captures the bot alone and asks watched for the controller when the event
        // fires, so it keeps no reference to level from this call.
        if (LevelController* c = watched.Get()) EndOfLevel(*c, "win");
    });
    level.OnLevelFail.Subscribe([this] {
        if (LevelController* c = watched.Get()) EndOfLevel(*c, "fail");
    });
}

void Bot::EndOfLevel(LevelController& level, const char* result) {
    BotLevelLine line;
    if (LevelController::progression) {
        // The saved indices are shown counting from 1: world 0 and level 4 are reported as world 1
        // level 5.
        line.world = LevelController::progression->LastWorld() + 1;
        line.level = LevelController::progression->LastLevel() + 1;
    }
    line.result = result;
    line.picks = picks;
    // Each source is optional here; where one is missing the line keeps the field's default value.
    if (WaveSequencePlayer* waves = level.wavePlayer.Get()) line.gameTime = waves->gameTimer;
    line.enemiesSpawned = CrowdSpawner::TotalSpawned - spawnedAtStart;
    line.kills = EnemyCrowdChecker::EnemyKilled;
    line.shots = shots;
    line.treesKnocked = CutTree::knockedCount - treesAtStart;
    line.airStrikes = AirStrike::launchCount - strikesAtStart;
    if (GamePlayerHandler* player = level.player.Get())
        if (player->gameState) line.health = player->gameState->worldSave->health.health;
    line.offerMoney = offerMoney;
    // The gain from the map's money offer belongs to one line only, so it is cleared once copied.
    offerMoney = 0;
    for (const PowerUpCollecter* collector : engine::FindAll<PowerUpCollecter>()) line.pickUps += collector->collectCount;
    line.alliesAlive = AlliesAlive(level);
    // BeforeFrame compares the current controller with this one to tell an ended level whose
    // screens are still up from the next level.
    lastEnded = &level;
    if (line.result == "win") {
        // money and adsShown are still unset in this copy. PushLine fills them in later, when the
        // victory screen's payment and video are part of the totals.
        pendingLine = line;  // finished once the victory claim has paid
        linePending = true;
        return;
    }
    PushLine(line);
}

void Bot::PushLine(BotLevelLine line) {
    const int money = LevelController::progression ? LevelController::progression->Money() : 0;
    // The difference covers everything since the last line except purchases, whose cost was taken
    // off the base as well. With a base of 1000, 300 spent in the arsenal leaves both balance and
    // base at 700; a level paying 150 then gives 850 - 700 = 150.
    line.money = money - moneyAtLastLine;
    moneyAtLastLine = money;
    line.adsShown = AdsCompleted() - adsAtLastLine;
    // Adding the difference brings the base up to the total just read, so each completed ad is
    // reported in one line only.
    adsAtLastLine += line.adsShown;
    linePending = false;
    // The size of this list is the count of levels played that BeforeFrame holds against
    // levelsToPlay, so a win counts only once its claim is through. The callback runs after the
    // line is stored and gets the completed values.
    lines.push_back(line);
    if (onLine) onLine(line);
}

void Bot::WatchConsentWindow() {
    // A negative patience turns the watch off, and once consentUnanswered is set the method does
    // nothing more, so the message is logged once.
    if (consentPatienceFrames < 0 || consentUnanswered) return;
    if (!simulated::analytics::NativePlugin::Default().WindowOpen()) {
        // Only unbroken waiting counts: closing the window starts the count afresh.
        consentOpenFrames = 0;
        return;
    }
    // With a patience of 3 the third frame in a row with the window open ends the wait; with 0 the
    // first one does.
    if (++consentOpenFrames < consentPatienceFrames) return;
    consentUnanswered = true;
    engine::Log::Info("bot: the consent window is still unanswered after " + std::to_string(consentOpenFrames) +
                      " frames; the game waits for it, so the run ends after " + std::to_string(lines.size()) +
                      " levels");
}

void Bot::BeforeFrame() {
    // Comes before the search for a controller, so an unanswered window is noticed even while no
    // level exists yet. The entity peak below is sampled early for the same reason.
    WatchConsentWindow();
    if (engine::World::HasDefault())
        peakEntities = std::max(peakEntities, engine::World::Default().EntityCount());
    LevelController* level = engine::FindFirst<LevelController>();
    if (!level) return;
    // A win is normally reported when its claim is through; if another controller turns up first,
    // the line goes out then. This stands ahead of the level count below, so a line pushed in this
    // frame is already counted there.
    if (linePending && (level != lastEnded.Get() || level->VictoryClaimed())) PushLine(pendingLine);
    if (level != watched.Get()) Watch(*level);
    if (level->loadFailed) {
        engine::Log::Error("bot: the level could not load; stopping");
        failed = true;
        return;
    }
    // Enough lines alone do not raise the flag; a controller other than the one that ended last
    // must also have begun. With levelsToPlay at 3, the third line leaves it down while the third
    // level's own end screens are still being played.
    if (static_cast<int>(lines.size()) >= levelsToPlay && level != lastEnded.Get() && level->HasBegun())
        nextLevelLoaded = true;
    CorvaneTools::Menus::MenuManager* menus = CorvaneTools::Menus::MenuManager::Instance();
    // Watching and line keeping above go on without a menu manager; only the presses and touches
    // need one.
    if (!menus || Done()) return;
    auto displayed = [menus](const char* name) {
        const auto& all = menus->Menus();
        auto it = all.find(name);
        return it != all.end() && it->second.Get() && it->second.Get()->IsDisplayed();
    };
    auto press = [](const char* path) {
        engine::PressResult result =
            engine::Interface::Press(std::string(content::kInterfaceRoot) + "/" + path);
        if (result != engine::PressResult::Pressed)
            engine::Log::Warning(std::string("bot: ") + path + ": " + engine::PressResultName(result));
    };
    // While the arsenal is being handled nothing else may press, or the start button behind it
    // could begin the level in the middle of a visit.
    if (PlayArsenal()) return;
    PlayWorldMap(*level);
    PlayBonusChoice(*level, *menus);
    if (!tapped && displayed("tapToStartMenu") && GameStartHandler::TouchInputActive()) {
        // Set together with the tap, so one level gets one start tap even if the menu stays
        // displayed for some frames.
        tapped = true;
        // Frames count from 0 in scripts; the next frame is the one about to run.
        const int frame = static_cast<int>(engine::Time::FrameCount());
        script.Tap(frame, glm::vec2(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f));
        // Fight runs later in this same call and reads tapFrame: after a tap at frame 100 the
        // trigger is held back until frame 103.
        tapFrame = frame;
    }
    if (tapped && !slotPressed && displayed("weaponChoiceMenu") && displayed("timerMenu")) {
        // Set before the press, so a press that does not land is logged but not repeated.
        slotPressed = true;
        press(BattleHud::SlotPath(0).c_str());
    }
    Fight(*level);
    PlayChestRoom();
    PlayBossReward();
    PlayEndScreens(*level);
}

// Fixed rules: the offers' videos are always asked for (with no fill the refusal shows), the
// victory multiplier on every third victory, the rewarded retry on every other failure, the
// battle bonus on every other offer; then claim, skip, continue or retry.
void Bot::PlayEndScreens(LevelController& /*level*/) {
    CorvaneTools::Menus::MenuManager* manager = CorvaneTools::Menus::MenuManager::Instance();
    if (!manager) return;
    const CorvaneTools::Menus::MenuList& list = manager->menuList;
    auto press = [](const std::string& path) {
        engine::PressResult result = engine::Interface::Press(std::string(content::kInterfaceRoot) + "/" + path);
        if (result != engine::PressResult::Pressed)
            engine::Log::Warning("bot: " + path + ": " + engine::PressResultName(result));
    };
    // Frames since the screen showed (1 on its first frame); 0 and forgotten while hidden.
    auto seen = [this](const char* name, const CorvaneTools::Menus::Menu* menu) {
        // A null menu is treated like a hidden one. Forgetting the entry makes the next showing
        // start at 1 again, which the exact comparisons below, such as frames == 5, depend on.
        if (!menu || !menu->IsShownOrAlmost()) {
            screenFrames.erase(name);
            return 0;
        }
        return ++screenFrames[name];
    };
    const Monetizer* ads = engine::FindFirst<Monetizer>();
    if (ads && ads->rewardedPending) {  // a video is playing: its end decides
        // Screens already being counted keep ageing under the video. If failMenu asked for it at
        // frame 5 and it ran for 60 frames, the next count is 66, well past the frame that asks,
        // so it moves on to the retry.
        for (auto& entry : screenFrames) ++entry.second;
        return;
    }
    // The multiplier's needle is stopped a few frames in, differently from one victory to the next.
    auto moneyScreen = [&](const char* name, auto* menu, bool watch, int counter) {
        const int frames = seen(name, menu);
        if (!frames || menu->Claimed()) return;
        // Gives a frame from 10 to 49. Victories 1, 4 and 7, the ones that watch, stop at 17, 38
        // and 19; the offline earnings pass 0 and stop at 10.
        const int stopAt = 10 + (counter * 7) % 40;
        const std::string at = std::string(name) + "/";
        // The video is asked for on this one frame. If it brings no claim, the branch below starts
        // on the next frame and presses again each frame until Claimed() holds. Without a video
        // that branch starts at frame 10.
        if (watch && frames == stopAt) {
            press(at + "RvButton");
        } else if ((!watch && frames >= 10) || frames > stopAt) {
            engine::SceneObject* claim = menu->continue_bt.Get();
            press(at + (claim && claim->ActiveSelf() ? "ClaimButton" : "NoThanksButton"));
        }
    };
    // Counted under a key of its own: moneyScreen calls seen for "victoryMenu" itself, and a
    // shared key would advance twice a frame and skip stop frames. The count must be raised before
    // the next line uses it, so that the first, fourth and seventh victories watch.
    if (seen("victoryCount", list.VictoryMenu()) == 1) ++victoriesSeen;
    moneyScreen("victoryMenu", list.VictoryMenu(), victoriesSeen % 3 == 1, victoriesSeen);
    moneyScreen("offlineEarningMenu", list.OfflineEarningMenu(), true, 0);
    if (::Menus::FailMenu* fail = list.FailMenu(); const int frames = seen("failMenu", fail)) {
        // Raised on the first frame, ahead of the test at frame 5, so the first, third and fifth
        // failures ask for the video. From frame 11 on, the plain retry is pressed each frame
        // until the menu reports Retried().
        if (frames == 1) ++failsSeen;
        if (!fail->Retried()) {
            if (frames == 5 && failsSeen % 2 == 1)
                press("failMenu/BonusButton");
            else if (frames > 10)
                press("failMenu/RetryButton");
        }
    }
    if (::Menus::StartingWeaponRvMenu* offer = list.StartingWeaponRvMenu();
        const int frames = seen("startingWeaponRvMenu", offer)) {
        // The video is asked for once, at frame 5. Continue is tested ahead of skip, so an offer
        // that is ready to go on is not skipped; if neither is ready, the bot waits. The random
        // gift below works the same way with its close button.
        if (frames == 5)
            press("startingWeaponRvMenu/GetButton");
        else if (offer->ContinueReady())
            press("startingWeaponRvMenu/ContinueButton");
        else if (frames > 5 && offer->SkipReady())
            press("startingWeaponRvMenu/SkipButton");
    }
    if (::Menus::RandomGiftRvMenu* offer = list.RandomGiftRvMenu(); const int frames = seen("randomGiftRvMenu", offer)) {
        if (frames == 5)
            press("randomGiftRvMenu/GetButton");
        else if (offer->CloseReady())
            press("randomGiftRvMenu/CloseButton");
        else if (frames > 5 && offer->SkipReady())
            press("randomGiftRvMenu/SkipButton");
    }
    // This offer has no continue or close step here: one request at frame 5, then the skip button
    // as soon as it is ready.
    if (::Menus::MoneyBonusRvMenu* offer = list.MoneyBonusRvMenu(); const int frames = seen("moneyBonusRvMenu", offer)) {
        if (frames == 5)
            press("moneyBonusRvMenu/GetButton");
        else if (frames > 5 && offer->SkipReady())
            press("moneyBonusRvMenu/SkipButton");
    }
    // The order of the two tests matters: offersSeen rises only when the count is exactly 30, so
    // once per showing, and odd offers are taken. A count of 30 also proves the menu is not null
    // for the next line.
    if (seen("battleBonusRvMenu", list.BattleBonusRvMenu()) == 30 && ++offersSeen % 2 == 1) {
        engine::Button* button = list.BattleBonusRvMenu()->button.Get();
        if (button && button->interactable) press("battleBonusRvMenu/Button");
    }
}

void Bot::PlayWorldMap(LevelController& level) {
    CorvaneTools::Menus::MenuManager* menus = CorvaneTools::Menus::MenuManager::Instance();
    auto displayed = [menus](const char* name) {
        const CorvaneTools::Menus::Menu* menu = menus ? menus->GetMenu(name) : nullptr;
        return menu && menu->IsDisplayed();
    };
    if (!displayed("levelStartMenu")) return;
    auto press = [](const std::string& path) {
        engine::PressResult result = engine::Interface::Press(std::string(content::kInterfaceRoot) + "/" + path);
        if (result != engine::PressResult::Pressed)
            engine::Log::Warning("bot: " + path + ": " + engine::PressResultName(result));
    };
    const int frame = static_cast<int>(engine::Time::FrameCount());
    const Monetizer* ads = engine::FindFirst<Monetizer>();
    WorldMapManager* map = level.worldMap.Get();
    const WorldMap::WMNavigation* walk = map ? map->Navigation() : nullptr;
    // Without a map or a navigation this is false, and the bot goes straight on to the offer and
    // the start.
    const bool walking = walk && walk->CurrentStatus == WorldMap::WMNavigation::Status::Transition;
    // The options once in a run, opened while the figure walks and closed before the start.
    if (map && map->IsShown && !optionsLooked && walking) {
        // Kept for the whole run, as Watch does not clear it.
        optionsLooked = true;
        press(BetweenLevelMenus::kOptionsFoldToggle);
    }
    if (walking) return;
    // Fixed rule: the money offer is watched when a video is ready and the balance is at least 100.
    if (!offerDecided && displayed("currencyBonusRvMenu")) {
        // Decided on the first frame the offer is seen, watched or not. PlayArsenal holds back
        // while an offer is displayed and undecided, so this also opens the way for its visit.
        offerDecided = true;
        const int money = LevelController::progression ? LevelController::progression->Money() : 0;
        if (ads && ads->rewardedAvailable && !ads->rewardedPending && money >= 100) {
            offerWatched = true;
            offerMoneyBefore = money;
            offerWaitUntil = frame + 180;
            press(BetweenLevelMenus::kMoneyOfferWatchButton);
        }
        return;  // the arsenal's visit comes next frame, then the start
    }
    if (offerWatched) {
        // The deadline moves along while the video runs: pressed at frame 1000 with the video
        // pending until 1900, the wait lasts until 2080 at the latest. It ends sooner once the
        // offer is no longer displayed.
        if (ads && ads->rewardedPending) offerWaitUntil = frame + 180;
        if (displayed("currencyBonusRvMenu") && frame < offerWaitUntil) return;
        offerWatched = false;
        // The balance before the press is the reference, so 200 growing to 400 reports an offer of
        // 200. The arsenal stays shut while offerWatched is set, so its purchases do not mix with
        // this figure.
        if (LevelController::progression) offerMoney = LevelController::progression->Money() - offerMoneyBefore;
        return;
    }
    if (const auto* options = engine::FindFirst<OptionsPanelUI>(); options && options->isFolded())
        press(BetweenLevelMenus::kOptionsFoldToggle);
    press("levelStartMenu/StartButton");
}

namespace {
constexpr int kSkinsPerWeapon = 3;
constexpr const char* kArsenalSkinsPath = "arsenalMenu/SafeArea/Hud/Overview/Skins";
}  // namespace

// Works as a set of steps run again from the top each frame, one action at a time: open, dismiss
// feedback, try one unlock, show the skins, buy upgrades, close. True means the arsenal has used
// the frame; false lets BeforeFrame go on with the other screens.
bool Bot::PlayArsenal() {
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    if (!menus) return false;
    Menus::ArsenalMenu* menu = menus->menuList.arsenalMenu.Get();
    ArsenalUI* arsenal = menu ? menu->arsenal.Get() : nullptr;
    if (!menu || !arsenal) return false;
    auto press = [](const std::string& path) {
        const engine::PressResult result = engine::Interface::Press(std::string(content::kInterfaceRoot) + "/" + path);
        if (result != engine::PressResult::Pressed)
            engine::Log::Warning("bot: " + path + ": " + engine::PressResultName(result));
    };
    if (!menu->IsDisplayed()) {
        if (arsenalVisited) return false;
        // The money offer first: the arsenal covers it and spends what it would multiply.
        if (offerWatched || (!offerDecided && menus->menuList.currencyBonusRvMenu.Get() &&
                             menus->menuList.currencyBonusRvMenu.Get()->IsDisplayed()))
            return false;
        auto* button = menus->menuList.showArsenalMenu.Get();
        auto* start = menus->menuList.levelStartMenu.Get();
        // Both the arsenal button and the start menu must be fully shown, not still moving in,
        // before the visit begins.
        if (!button || button->State() != CorvaneTools::Menus::Menu::States::Shown || !start ||
            start->State() != CorvaneTools::Menus::Menu::States::Shown)
            return false;
        // Marks the visit as made before the menu opens; once it closes, this flag makes the
        // method return false until Watch clears it for the next level.
        arsenalVisited = true;
        unlockTried = false;
        skinSteps = 0;
        skinNextFrame = static_cast<int>(engine::Time::FrameCount()) + 20;
        // The map's arsenal button when it has one, else the menu itself.
        const auto buttons = button->Host().template GetComponentsInChildren<engine::Button>();
        if (!buttons.empty()) {
            press(InterfacePath(buttons.front()->Host()));
        } else {
            menu->Show();
            button->Hide();
        }
        return true;
    }
    // During a transition or a roll the bot presses nothing but still holds the frame, so that no
    // other screen is played underneath.
    if (menu->State() != CorvaneTools::Menus::Menu::States::Shown || arsenal->RollRunning()) return true;
    if (auto* feedback = menus->menuList.equippedFeedbackMenu.Get(); feedback && feedback->IsDisplayed()) {
        if (feedback->State() == CorvaneTools::Menus::Menu::States::Shown && Interactable(feedback->continueButton.Get()))
            press(InterfacePath(feedback->continueButton.Get()->Host()));
        return true;
    }
    const Monetizer* ads = engine::FindFirst<Monetizer>();
    if (ads && ads->rewardedPending) return true;
    if (!unlockTried) {
        // One try per visit. The first locked slot with a usable watch button ends the search,
        // whether or not a video is ready to be asked for.
        unlockTried = true;
        for (const engine::Ref<ArsenalSlot>& ref : arsenal->loadedSlots) {
            const ArsenalSlot* slot = ref.Get();
            if (!slot || slot->unlocked || !Interactable(slot->rvWatchButton.Get())) continue;
            if (ads && ads->rewardedAvailable) press(InterfacePath(slot->rvWatchButton.Get()->Host()));
            return true;
        }
    }
    // The selected weapon's skins, all the way round and back to the one it had, a third of a
    // second each.
    if (skinSteps < kSkinsPerWeapon) {
        // The 20-frame gap also applies before the first press: opened at frame 1000, the skins
        // change at 1020, 1040 and 1060 at the earliest.
        if (static_cast<int>(engine::Time::FrameCount()) < skinNextFrame) return true;
        ++skinSteps;
        ++skinsShown;
        skinNextFrame = static_cast<int>(engine::Time::FrameCount()) + 20;
        press(std::string(kArsenalSkinsPath) + "/NextButton");
        return true;
    }
    if (ButtonExtension* money = arsenal->upgradeRandomWithMoneyBt.Get();
        money && Interactable(money->Host().TryGetComponent<engine::Button>())) {
        // The balance is read on both sides of the press within one frame, so only a price taken
        // during the press itself is counted. An unchanged balance means no purchase is recorded.
        const int before = arsenal->gameState && arsenal->gameState->playerSave ? arsenal->gameState->playerSave->Money() : 0;
        press(InterfacePath(money->Host()));
        const int after = arsenal->gameState && arsenal->gameState->playerSave ? arsenal->gameState->playerSave->Money() : 0;
        if (after < before) {  // spent here, not a level's loss: the next line still shows what it paid
            ++upgradesBought;
            moneySpent += before - after;
            // Moves the base down with the balance; without this the next level's line would show
            // its pay less the upgrade. Purchases repeat on later frames for as long as the button
            // stays interactable.
            moneyAtLastLine -= before - after;
        }
        return true;
    }
    // Noted before the menu closes, so the final state of the visit is kept for the summary even
    // if the arsenal cannot be reached by then.
    weaponLevels = WeaponLevelsJson();
    if (engine::SceneObject* close = menu->closeButton.Get()) press(InterfacePath(*close));
    return true;
}

std::string Bot::WeaponLevelsJson() const {
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    Menus::ArsenalMenu* menu = menus ? menus->menuList.arsenalMenu.Get() : nullptr;
    const ArsenalUI* arsenal = menu ? menu->arsenal.Get() : nullptr;
    // When the arsenal or its save cannot be reached, the levels noted last are returned; that is
    // the empty string if none were ever read.
    if (!arsenal || !arsenal->gameState || !arsenal->gameState->playerSave) return weaponLevels;
    std::string text;
    for (const WeaponItem& item : arsenal->gameState->playerSave->unlockedWeapons) {
        if (!text.empty()) text += ",";
        // A locked weapon is written as null rather than a number, which sets it apart from any
        // level.
        text += "\"" + engine::EnumText(item.weapon) + "\":" + (item.isUnlocked ? std::to_string(item.level) : "null");
    }
    return weaponLevels = "{" + text + "}";
}

// A xorshift generator: the same starting state gives the same run of aims and bursts. The state
// must not be zero, because every step would leave it at zero.
float Bot::NextRandom() {
    aimRandom ^= aimRandom << 13;
    aimRandom ^= aimRandom >> 17;
    aimRandom ^= aimRandom << 5;
    // With a 32-bit state this keeps the top 24 bits, which a float holds exactly. The largest
    // result is 16777215 / 16777216, so 1 is never reached.
    return static_cast<float>(aimRandom >> 8) / 16777216.0f;
}

void Bot::Fight(LevelController& level) {
    const int frame = static_cast<int>(engine::Time::FrameCount());
    const glm::vec2 centre(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
    GamePlayerHandler* player = level.player.Get();
    // Every shot of the rack counts, whichever weapon fires it (the player comes after the level).
    if (PlayerWeapon* rack = player ? player->playerWeapon.Get() : nullptr; rack && rack != countedRack.Get()) {
        // Remembering the rack keeps this to one subscription per weapon. Subscribing again each
        // frame would count a single shot many times over.
        countedRack = rack;
        for (const engine::Ref<Weapon>& weapon : rack->weaponList())
            if (Weapon* w = weapon.Get()) w->OnProjectileFire.Subscribe([this] { ++shots; });
    }
    FPSAimController* aim = nullptr;
    if (player)
        if (engine::SceneObject* pivot = player->aimer.Get()) aim = pivot->TryGetComponent<FPSAimController>();
    // Everything below depends on this: when the level ends or the aim controller is missing it
    // turns false, no target is sought, and a finger still down is lifted at the end of the
    // method.
    const bool playing = level.playerStartPlaying && !level.isEnded && aim && engine::World::HasDefault();
    // The nearest enemy to the aim, by its place on the field.
    bool target = false;
    glm::vec3 nearest(0.0f);
    if (playing) {
        const glm::vec3 eye = aim->Host().Position();
        float best = 0.0f;
        engine::World& world = engine::World::Default();
        world.Query().All<EnemyTag, engine::Position>().Build().ForEach(
            [&](const EnemyTag&, const engine::Position& p) {
                const glm::vec3 at = p.value;
                // Squared distance is enough to find the nearest and spares the root. Chests are
                // included here, unlike in the search below, so they can be shot at.
                const float d = glm::dot(at - eye, at - eye);
                if (!target || d < best) {
                    best = d;
                    nearest = at;
                    target = true;
                }
            });
    }
    // Fixed rule: while no enemy (chests aside) is within 50 m of the wall, the aim sweeps to the
    // nearest coin not yet drawn in, without firing.
    bool pickUp = false;
    if (playing) {
        // Stays this large when the field holds nothing but chests or is empty, so the test
        // against kPickUpSafeZ passes and coins are collected then too.
        float nearestZ = 1e9f;
        engine::World::Default().Query().All<EnemyTag, engine::Position>().Build().ForEach(
            [&](const EnemyTag& tag, const engine::Position& p) {
                if (!tag.isChest) nearestZ = std::min(nearestZ, p.value.z);
            });
        if (nearestZ > kPickUpSafeZ) {
            const glm::vec3 eye = aim->Host().Position();
            float best = 0.0f;
            for (const GoldPowerUp* coin : engine::FindAll<GoldPowerUp>()) {
                const Magnetism* magnet = coin->Host().TryGetComponentInChildren<Magnetism>();
                if (coin->IsCollected || (magnet && magnet->doneOnce)) continue;
                const glm::vec3 at = coin->Host().Position();
                const float d = glm::dot(at - eye, at - eye);
                if (!pickUp || d < best) {
                    best = d;
                    // Replaces the enemy's position found above, which is why the aiming below
                    // must test pickUp before target. With no coin left, pickUp stays false and
                    // the enemy remains the target.
                    nearest = at;
                    pickUp = true;
                }
            }
        }
    }
    // Every half second the trigger and the aim's error are drawn again.
    if (playing && --burstFramesLeft <= 0) {
        // The count falls only while playing. Watch sets it to 0, so the first playing frame of a
        // level draws at once.
        burstFramesLeft = 30;
        // The chance to fire runs from 20% at skill 0 through 60% at 0.5 to 100% at 1, where the
        // draw, being below 1, always passes.
        wantFire = NextRandom() < 0.2f + 0.8f * skill;
        // Skill 0 allows up to 12 m off along x and z and 3.6 m in height; 0.75 leaves 3 m and 0.9
        // m, and 1 no error at all.
        const float spread = (1.0f - skill) * 12.0f;  // metres off the target at worst
        aimError = glm::vec3((NextRandom() * 2.0f - 1.0f) * spread, (NextRandom() * 2.0f - 1.0f) * spread * 0.3f,
                             (NextRandom() * 2.0f - 1.0f) * spread);
    }
    // A coin is aimed at exactly. An enemy is aimed at one metre above its position, plus the
    // error, which stays the same until the next draw.
    if (pickUp)
        aim->AimAt(nearest);
    else if (target)
        aim->AimAt(nearest + glm::vec3(0.0f, 1.0f, 0.0f) + aimError);
    // Not while the start tap is down or going up: a second finger then would make a two-finger
    // frame, whose touch-downs the touch manager drops.
    const bool fire = playing && target && !pickUp && wantFire && frame > tapFrame + 2;
    if (fire && !fingerDown) {
        // A finger off the interface: menus shown during play may cover the middle.
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        // The centre is also what remains when all five points are covered by the interface. The
        // point is kept in a member because the finger must go up where it went down, here or in
        // Watch.
        fingerAt = centre;
        for (glm::vec2 p : {centre, glm::vec2(w * 0.5f, h * 0.65f), glm::vec2(w * 0.5f, h * 0.35f),
                            glm::vec2(w * 0.2f, h * 0.5f), glm::vec2(w * 0.8f, h * 0.5f)})
            if (!engine::Input::Main().IsPointerOverInterface(p)) {
                fingerAt = p;
                break;
            }
        script.Down(frame, fingerAt, 1);
        // Touches are queued only on a change, so the finger stays down for as long as fire holds
        // instead of tapping each frame.
        fingerDown = true;
    } else if (!fire && fingerDown) {
        script.Up(frame, fingerAt, 1);
        fingerDown = false;
    }
}

// Fixed rule, all by pressing the cards: once every card has landed, the free pick goes to the
// leftmost weapon card, else the leftmost ally, else the leftmost card; with a rewarded video ready
// one more card is bought by the same rule (once a choice); then continue. A weapon just taken
// gets its tutorial slot pressed.
void Bot::PlayBonusChoice(LevelController& level, CorvaneTools::Menus::MenuManager& menus) {
    auto press = [](const std::string& path) {
        const engine::PressResult result = engine::Interface::Press(std::string(content::kInterfaceRoot) + "/" + path);
        if (result != engine::PressResult::Pressed)
            engine::Log::Warning("bot: " + path + ": " + engine::PressResultName(result));
        return result == engine::PressResult::Pressed;
    };
    if (::Menus::WeaponChoiceMenu* weapons = menus.menuList.WeaponChoiceMenu();
        weapons && weapons->IsTutoEnabled && weapons->IsDisplayed()) {
        // Only a slot whose tutorial is showing is pressed, the first one found. The return below
        // leaves the cards alone while this menu is up.
        for (std::size_t i = 0; i < weapons->weaponSlots.size(); ++i)
            if (WeaponChoiceSlot* slot = weapons->weaponSlots[i].Get(); slot && slot->tutorial.Get() &&
                                                                          slot->tutorial.Get()->shown) {
                press(BattleHud::SlotPath(static_cast<int>(i)));
                break;
            }
        return;
    }
    BonusGenerator& choice = level.bonusGenerator;
    auto* menu = menus.menuList.BonusChoiceMenu();
    if (!choice.Running() || !menu || !menu->IsShownOrAlmost()) return;
    // Refreshed each frame of the choice, so the last text seen is what EndOfLevel reports.
    if (choice.choiceReport) picks = choice.choiceReport->ChosenListToString();
    auto rank = [](const BonusSlot& slot) {
        // Lower is better: weapon 0, ally 1, any other bonus 2, empty slot 3. The searches replace
        // their best only for a strictly lower rank, so ties go to the left: ally, weapon, weapon
        // ranks 1, 0, 0 and picks the second card.
        return !slot.currentBonus ? 3 : slot.currentBonus->IsWeapon() ? 0 : slot.currentBonus->IsAlly() ? 1 : 2;
    };
    if (choice.SelectionCount() == 0) {
        int best = -1;
        for (int i = 0; i < static_cast<int>(choice.bonusSlots.size()); ++i) {
            const BonusSlot& slot = choice.bonusSlots[static_cast<std::size_t>(i)];
            if (!slot.buttonEnabled) return;  // wait until every card is there
            if (best < 0 || rank(slot) < rank(choice.bonusSlots[static_cast<std::size_t>(best)])) best = i;
        }
        if (best >= 0) press(::Menus::BonusChoiceMenu::CardPath(best));
        return;
    }
    const Monetizer* ads = engine::FindFirst<Monetizer>();
    if (ads && ads->rewardedPending) return;  // the bought card comes with the video's end
    // Reached only after the free pick, as SelectionCount() is above 0 here. The limit is tested
    // too, so no video is spent on a card that could not be added.
    if (!boughtPick && ads && ads->rewardedAvailable && choice.SelectionCount() < choice.maxSelectionCount) {
        int best = -1;
        for (int i = 0; i < static_cast<int>(choice.bonusSlots.size()); ++i) {
            const BonusSlot& slot = choice.bonusSlots[static_cast<std::size_t>(i)];
            if (slot.rvPurchasePanel &&
                (best < 0 || rank(slot) < rank(choice.bonusSlots[static_cast<std::size_t>(best)])))
                best = i;
        }
        if (best >= 0) {
            // Set before the press, so a press that fails is not tried again and the next frame
            // goes on to continue.
            boughtPick = true;
            press(::Menus::BonusChoiceMenu::CardVideoPath(best));
            return;
        }
    }
    press(::Menus::BonusChoiceMenu::kContinuePath);
}

void Bot::PlayChestRoom() {
    using namespace CorvaneTools::Treasury;
    TreasuryPanelController* panel = TreasuryPanelController::Instance();
    engine::SceneObject* main = panel ? panel->mainPanel.Get() : nullptr;
    const int frame = static_cast<int>(engine::Time::FrameCount());
    // One press at a time, and none while a chest is still opening.
    if (!main || !main->ActiveInHierarchy() || panel->Busy() || frame < roomFrame + 10) return;
    const std::string root = std::string(content::kTreasuryPanelPath) + "/";
    auto press = [&](const std::string& path) {
        // The pause counts from the attempt, landed or not: after a press at frame 500 the next
        // comes at 510. PlayBossReward uses the same roomFrame, so the two screens also keep this
        // distance from each other.
        roomFrame = frame;
        return engine::Interface::Press(root + path) == engine::PressResult::Pressed;
    };
    auto active = [](const engine::Ref<engine::SceneObject>& object) {
        return object.Get() && object.Get()->ActiveSelf();
    };
    // Keys are used up first, on the first chest still closed, one per call. With keys left but
    // every chest open, the loop finds nothing and the exits below are tried.
    if (TreasuryManager::NbKeys() > 0) {
        for (std::size_t i = 0; i < panel->chestButtons.size(); ++i)
            if (ChestButton* chest = panel->chestButtons[i].Get(); chest && !chest->IsOpen()) {
                if (press("Prizes/" + chest->Host().Name())) ++chestsOpened;
                return;
            }
    }
    // Leaving comes before asking for more keys: an active close button wins over the offer, and
    // declining is the last resort when no video is ready.
    if (active(panel->closeButton)) {
        press("CloseButton");
        return;
    }
    const Monetizer* ads = engine::FindFirst<Monetizer>();
    if (ads && ads->rewardedPending) return;
    if (panel->OfferShown() && ads && ads->rewardedAvailable) {
        press("GetMoreKeysButton");
        return;
    }
    if (active(panel->noThanksButton)) press("NoThanksButton");
}

void Bot::PlayBossReward() {
    CorvaneTools::Menus::MenuManager* menus = CorvaneTools::Menus::MenuManager::Instance();
    ::Menus::BossRewardMenu* boss = menus ? menus->menuList.bossRewardMenu.Get() : nullptr;
    const int frame = static_cast<int>(engine::Time::FrameCount());
    if (!boss || !boss->IsShownOrAlmost() || frame < roomFrame + 10) return;
    const std::string root = std::string(content::kInterfaceRoot) + "/bossRewardMenu/";
    BossRewardUI& reward = boss->bossRewardUI;
    // Once every card is there.
    if (reward.Now() < reward.appearAt.back() + BossRewardUI::kAppearDuration) return;
    // Buys the first card that can be pressed, one per call, and comes back after the pause until
    // no button is enabled. There is no choice by kind as in PlayBonusChoice.
    for (int i = 0; i < BossRewardUI::kSlotCount; ++i)
        if (reward.bonusSlots[static_cast<std::size_t>(i)].buttonEnabled) {
            roomFrame = frame;
            const int before = LevelController::progression ? LevelController::progression->Money() : 0;
            if (engine::Interface::Press(root + "Slot" + std::to_string(i)) == engine::PressResult::Pressed)
                ++cardsBought;
            const int after = LevelController::progression ? LevelController::progression->Money() : 0;
            if (after < before) {  // spent on a card, not lost in a level: the lines keep what levels paid
                moneySpent += before - after;
                // Same bookkeeping as for arsenal upgrades: a card costing 200 lowers balance and
                // base alike, so the level's line is unchanged and the cost shows only in the
                // summary's "spent".
                moneyAtLastLine -= before - after;
            }
            return;
        }
    // Nothing more to buy: continue once a bought card has landed, or at once when none was.
    const bool landed = reward.SelectionCount() == 0 || reward.Landed(0) || reward.Landed(1);
    engine::SceneObject* next = boss->continueButton.Get();
    // After a purchase the bot waits until a card has landed and the button is active, so it then
    // presses the button. The direct call to OnClickContinue serves the case where nothing was
    // bought and the button is not active.
    if (reward.SelectionCount() == 0 || (landed && next && next->ActiveSelf())) {
        roomFrame = frame;
        if (next && next->ActiveSelf())
            engine::Interface::Press(root + "ContinueButton");
        else
            boss->OnClickContinue();
    }
}

std::string Bot::SummaryJson(int worldLoops) const {
    int wins = 0, fails = 0, pickUps = 0;
    double gameTime = 0.0;
    long long enemies = 0;
    long long kills = 0, shotsFired = 0;
    // Totals come from the pushed lines, so a win still waiting for its claim is not included. Any
    // result other than "win" counts as a failure.
    for (const BotLevelLine& line : lines) {
        (line.result == "win" ? wins : fails) += 1;
        pickUps += line.pickUps;
        kills += line.kills;
        shotsFired += line.shots;
        gameTime += line.gameTime;
        enemies += line.enemiesSpawned;
    }
    // Ads, money and keys are read as they stand now and not added up from the lines; money is
    // therefore the current balance.
    const Monetizer* ads = engine::FindFirst<Monetizer>();
    char text[600];
    // Leaves the JSON open after "weaponLevels":, since that object grows with the number of
    // weapons and is joined on outside the fixed buffer.
    std::snprintf(text, sizeof text,
                  "{\"levels\":%zu,\"wins\":%d,\"fails\":%d,\"gameTime\":%.2f,\"enemiesSpawned\":%lld,"
                  "\"peakEntities\":%zu,\"worldLoops\":%d,\"soundsPlayed\":%lld,\"kills\":%lld,\"shots\":%lld,"
                  "\"interstitialsShown\":%d,\"rewardedShown\":%d,\"money\":%d,\"keys\":%d,\"chestsOpened\":%d,"
                  "\"cardsBought\":%d,\"upgradesBought\":%d,\"spent\":%lld,\"weaponLevels\":",
                  lines.size(), wins, fails, gameTime, enemies, peakEntities, worldLoops, engine::Audio::PlaysStarted(),
                  kills, shotsFired, ads ? ads->completedInterstitials : 0, ads ? ads->completedRewardedVideos : 0,
                  LevelController::progression ? LevelController::progression->Money() : 0,
                  CorvaneTools::Treasury::KeyDrop::Obtained, chestsOpened, cardsBought, upgradesBought, moneySpent);
    const std::string levels = WeaponLevelsJson();
    // An empty text stands for levels never read and becomes {}, so the key still has a value and
    // the JSON stays well formed.
    return std::string(text) + (levels.empty() ? "{}" : levels) + ",\"skinsShown\":" + std::to_string(skinsShown) +
           ",\"pickups\":" + std::to_string(pickUps) + "}";
}

}  // namespace app
