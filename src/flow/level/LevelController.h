#pragma once
// Runs one level from the start of the game scene to its reload: picks the world and level of
// the profile, prepares the spawners and the menus, waits for the screens before play and the
// first touch, starts waves and timer, ends once on success or failure and runs what follows.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "flow/level/GameStartHandler.h"
#include "flow/level/LevelGates.h"
#include "flow/level/LevelProgression.h"
#include "foundation/pool/ObjectTemplate.h"
#include "meta/bonus/BonusGenerator.h"
#include "meta/worldmap/WorldMapManager.h"
#include "services/analytics/LevelAnalytics.h"

class WorldData;
class LevelData;
class LevelDesign;
class WaveSequencePlayer;
class EnemyCrowdChecker;
class GamePlayerHandler;
class PlayerFirstLevelInput;

class LevelController : public engine::Component {
public:
    // The player's records; the program installs them once (tests install a fake).
    static inline std::shared_ptr<LevelProgression> progression;
    // Reloads the game scene (build index 1 unless replaced).
    static inline std::function<void()> reloadGameScene;

    // Authored references.
    engine::Ref<GameStartHandler> gameStart;
    engine::Ref<WaveSequencePlayer> wavePlayer;
    engine::Ref<EnemyCrowdChecker> crowdEndChecker;
    std::string worldDataList = "Worlds/WorldList";
    bool skipIntro = false;
    bool skipEnd = false;
    TemplateRef treasuryTopPrizeTemplate;  // the chest room's top prize model
    WorldMapManager worldMap;
    BonusGenerator bonusGenerator;

    // State.
    WorldData* CurrentWorld = nullptr;
    engine::Ref<LevelDesign> CurrentLD;
    LevelData* CurrentLevelData = nullptr;
    bool FirstSessionLevel = false;
    engine::Ref<GamePlayerHandler> player;
    bool playerStartPlaying = false;
    bool isStarted = false;
    bool isEnded = false;
    bool resetProgressionOnRetry = false;
    bool victoryWorldEnd = false;  // what the victory screen was told
    bool loadFailed = false;       // a world or level asset is missing: the level cannot run
    bool offlineEarningToShow = false;  // asked once, on the first level of a session
    float cooldownReductionPercentage = 0.0f;
    LevelDataReport LevelReport;
    bool hasLevelReport = false;

    engine::Event<> OnLevelInit, OnLevelPrepare, OnLevelStart, OnPlayerStartPlaying, OnLevelEnd,
        OnLevelSuccess, OnLevelRetry, OnLevelFail, OnBonusSelectionEnd;
    engine::Event<const BonusChoiceReport*> OnBonusChoice;  // none when the choice left no report

    engine::Routine Begin();
    bool HasBegun() const { return begun; }
    void QuitWorldMap();
    void LevelSuccess();
    void FailLevel();
    void KeepProgression() { resetProgressionOnRetry = false; }
    void Retry();
    void ClearAll();
    // Every owned weapon takes its level's stats and skin again.
    void RefreshWeapons();
    // The victory screen's claim: pays its amount once per won level and saves; false when
    // nothing was paid (a later claim, a failed level, a press reaching the next level's driver).
    bool ClaimVictory(int amount);
    bool VictoryClaimed() const { return victoryClaimed; }
    // After the claim (or the boss reward): clears the level and loads the next one, once.
    void ContinueAfterVictory();
    // What a claim of this level pays.
    int LevelMoney() const;
    // The boss reward's continue: saves, clears, reloads for the next world.
    void ContinueAfterBossReward() { ContinueAfterVictory(); }

    LevelGates Gates() const;
    int CumulatedLevel() const;

protected:
    void OnCreated() override;
    void OnDisabled() override { StopListeningFirstTouch(); }

private:
    bool LoadLevel();
    void HandleLevelSpecifics();
    void PrepareLevel();
    void AfterInterstitial();
    void LoadInterfaceMenus();
    void AfterWorldMap();
    void AfterSkillScreen();
    void ReadyToPlay();
    void StartLevel();
    void PlayerStartPlaying();
    void AfterIntroBanner();
    bool LevelEnd();
    void FillLevelReport();
    void ReloadGameScene();
    // The menus by their names in the menu list, through the menu manager.
    void ShowMenu(const std::string& name);
    void ShowMenuImmediately(const std::string& name);
    void HideMenu(const std::string& name);
    void HideAllMenusImmediately();
    bool IsMenuDisplayed(const std::string& name) const;
    void SetGameStartState(GameStartHandler::GameStartState state);

    engine::Routine Intro();
    engine::Routine IntroBanner();
    engine::Routine SuccessRoutine(bool worldEnd);
    engine::Routine VictoryRoutine(bool worldEnd);
    engine::Routine FailRoutine();

    // The first-touch source lives on another object, which may go first: a token and a Ref.
    engine::Ref<PlayerFirstLevelInput> firstTouchSource;
    engine::SubscriptionToken firstTouch{};
    void StopListeningFirstTouch();
    engine::Subscription selectionEnd;
    bool reloadRequested = false;
    bool won = false;
    bool victoryClaimed = false;
    bool begun = false;
};
