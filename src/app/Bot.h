#pragma once
// The scripted player of headless runs: taps to start, presses the level's menu buttons by path
// (start, claim, retry) and writes one line per level, then a JSON summary.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/ScriptedInput.h"

class LevelController;
class PlayerWeapon;
namespace CorvaneTools::Menus {
class MenuManager;
}

namespace app {

struct BotLevelLine {
    int world = 0;          // 1-based
    int level = 0;          // 1-based
    std::string result;     // "win" or "fail"
    double gameTime = 0.0;  // the level clock at the end, seconds
    long long enemiesSpawned = 0;
    int kills = 0;
    long long shots = 0;
    int health = 0;  // the protected zone's, at the end
    int money = 0;   // the profile's money change over the level and its screens (claims, offers)
    int adsShown = 0;  // full-screen ads completed since the previous line
    std::string picks;  // the bonus cards taken before the level, "{...}"; empty without a choice
    int offerMoney = 0;  // what the money offer on the map before the level paid
    long long treesKnocked = 0;  // trees felled by the level's shots and blasts
    long long airStrikes = 0;    // air strikes launched during the level
    int pickUps = 0;     // what the level's coins paid
    int alliesAlive = -1;  // ally troops and barriers standing at the end; -1 when none were owned
    std::string Text() const;
};

class Bot {
public:
    // skill 1 aims true and holds the trigger; lower skill aims wider and fires less.
    explicit Bot(int levels, float skill = 1.0f, std::uint64_t seed = 1)
        : levelsToPlay(levels), skill(skill), aimRandom(static_cast<std::uint32_t>(seed * 2654435761u) | 1u) {}

    // Before each frame: look at the scene and queue this frame's actions.
    void BeforeFrame();
    // After the last level the bot also sees the next level load, so a run that ends a world shows
    // where the progression leads (the world loop included).
    bool Done() const {
        return failed || consentUnanswered || (static_cast<int>(lines.size()) >= levelsToPlay && nextLevelLoaded);
    }
    bool Failed() const { return failed; }
    const std::vector<BotLevelLine>& Lines() const { return lines; }
    std::size_t PeakEntities() const { return peakEntities; }
    std::string SummaryJson(int worldLoops) const;
    const engine::ScriptedInput& Script() const { return script; }
    // The first launch waits as long as its consent window is open; a window left unanswered this
    // many frames ends the run (cleanly: the game did what it should). Negative: wait for good.
    int consentPatienceFrames = 600;
    bool ConsentUnanswered() const { return consentUnanswered; }
    // Each finished level's line goes here as well (printing, timing).
    std::function<void(const BotLevelLine&)> onLine;

private:
    void WatchConsentWindow();
    void Watch(LevelController& level);
    void EndOfLevel(LevelController& level, const char* result);
    void PlayBonusChoice(LevelController& level, CorvaneTools::Menus::MenuManager& menus);
    // Between levels: opens the arsenal once a level when it is offered, watches one unlock
    // video a visit for the first locked weapon, buys random upgrades while the money lasts,
    // then closes it. Answers whether the arsenal is open or opening (the start waits).
    bool PlayArsenal();
    // "Cannon":0,... from the profile: the weapon levels the summary prints.
    std::string WeaponLevelsJson() const;
    // The end screens and the rewarded offers, pressed by path; videos watched by a fixed rule.
    void PlayEndScreens(LevelController& level);
    void PushLine(BotLevelLine line);
    // The chest room: chests left to right, a video for more keys when one is ready, else no thanks.
    void PlayChestRoom();
    // The boss reward: every affordable card left to right, then continue.
    void PlayBossReward();
    // On the map: the money offer by a fixed rule, then start once the figure has walked.
    void PlayWorldMap(LevelController& level);
    // While the level is played: aim at the nearest enemy, hold or lift the finger.
    void Fight(LevelController& level);
    float NextRandom();  // [0, 1), the bot's own sequence: the game's random draws stay as they were

    int levelsToPlay;
    bool failed = false;
    bool consentUnanswered = false;
    int consentOpenFrames = 0;
    engine::ScriptedInput script;
    engine::Ref<LevelController> watched;
    engine::Ref<LevelController> lastEnded;  // the controller of the latest line
    bool nextLevelLoaded = false;
    bool tapped = false;
    std::string picks;  // of the choice before the running level
    bool boughtPick = false;  // one card bought with a video a choice
    bool slotPressed = false;  // the weapon selector pressed once a level, as a thumb would
    long long spawnedAtStart = 0;
    long long treesAtStart = 0, strikesAtStart = 0;
    float skill = 1.0f;
    std::uint32_t aimRandom = 1;
    bool fingerDown = false;
    long long shots = 0;
    int burstFramesLeft = 0;  // frames until the trigger decision is drawn again
    bool wantFire = false;
    glm::vec3 aimError{0.0f};
    engine::Ref<PlayerWeapon> countedRack;
    glm::vec2 fingerAt{0.0f};
    int tapFrame = -1000;
    std::size_t peakEntities = 0;
    int adsAtLastLine = 0;
    bool offerDecided = false;  // per map: the money offer looked at
    bool offerWatched = false;
    int offerMoneyBefore = 0;
    int offerMoney = 0;
    int offerWaitUntil = 0;  // frame; the offer's closing after its video
    bool optionsLooked = false;  // the options panel opened once in a run, as a new player would
    bool arsenalVisited = false;   // this level's visit is over (or under way)
    bool unlockTried = false;      // this visit's unlock video was asked for
    int skinSteps = 0;             // this visit's presses of the skin selector's next button
    int skinNextFrame = 0;
    int skinsShown = 0;
    int upgradesBought = 0;
    long long moneySpent = 0;
    mutable std::string weaponLevels;  // the last reading, kept for the summary after the scene goes
    int moneyAtLastLine = 0;
    bool linePending = false;  // a win's line waits for its claim to pay
    BotLevelLine pendingLine;
    int victoriesSeen = 0, failsSeen = 0, offersSeen = 0;
    bool moneyBaseSet = false;
    std::map<std::string, int> screenFrames;  // frames each displayed end screen or offer has been seen
    int chestsOpened = 0;
    int cardsBought = 0;
    int roomFrame = -1000;  // the last frame the bot pressed in the chest room or the boss reward
    std::vector<BotLevelLine> lines;
};

}  // namespace app
