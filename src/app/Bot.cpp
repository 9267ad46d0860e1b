#include "app/Bot.h"

#include <cstdio>

#include "battle/spawn/CrowdSpawners.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "content/LevelInterface.h"
#include "engine/audio/Audio.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ecs/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Interface.h"
#include "flow/level/GameStartHandler.h"
#include "flow/level/LevelController.h"
#include "presentation/menus/MenuManager.h"

namespace app {

std::string BotLevelLine::Text() const {
    char text[160];
    std::snprintf(text, sizeof text, "world %d level %d result %s game %.2f s enemies %lld", world, level,
                  result.c_str(), gameTime, enemiesSpawned);
    return text;
}

void Bot::Watch(LevelController& level) {
    watched = &level;
    tapped = false;
    spawnedAtStart = CrowdSpawner::TotalSpawned;
    // The events die with the controller, and the handlers with them; the bot outlives both.
    level.OnLevelSuccess.Subscribe([this] {
        if (LevelController* c = watched.Get()) EndOfLevel(*c, "win");
    });
    level.OnLevelFail.Subscribe([this] {
        if (LevelController* c = watched.Get()) EndOfLevel(*c, "fail");
    });
}

void Bot::EndOfLevel(LevelController& level, const char* result) {
    BotLevelLine line;
    if (LevelController::progression) {
        line.world = LevelController::progression->LastWorld() + 1;
        line.level = LevelController::progression->LastLevel() + 1;
    }
    line.result = result;
    if (WaveSequencePlayer* waves = level.wavePlayer.Get()) line.gameTime = waves->gameTimer;
    line.enemiesSpawned = CrowdSpawner::TotalSpawned - spawnedAtStart;
    lines.push_back(line);
    lastEnded = &level;
    if (onLine) onLine(line);
}

void Bot::BeforeFrame() {
    if (engine::World::HasDefault())
        peakEntities = std::max(peakEntities, engine::World::Default().EntityCount());
    LevelController* level = engine::FindFirst<LevelController>();
    if (!level) return;
    if (level != watched.Get()) Watch(*level);
    if (level->loadFailed) {
        engine::Log::Error("bot: the level could not load; stopping");
        failed = true;
        return;
    }
    if (static_cast<int>(lines.size()) >= levelsToPlay && level != lastEnded.Get() && level->HasBegun())
        nextLevelLoaded = true;
    CorvaneTools::Menus::MenuManager* menus = CorvaneTools::Menus::MenuManager::Instance();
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
    if (displayed("levelStartMenu")) press("levelStartMenu/StartButton");
    if (!tapped && displayed("tapToStartMenu") && GameStartHandler::TouchInputActive()) {
        tapped = true;
        // Frames count from 0 in scripts; the next frame is the one about to run.
        const int frame = static_cast<int>(engine::Time::FrameCount());
        script.Tap(frame, glm::vec2(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f));
    }
    if (displayed("victoryMenu")) press("victoryMenu/ClaimButton");
    if (displayed("failMenu")) press("failMenu/RetryButton");
}

std::string Bot::SummaryJson(int worldLoops) const {
    int wins = 0, fails = 0;
    double gameTime = 0.0;
    long long enemies = 0;
    for (const BotLevelLine& line : lines) {
        (line.result == "win" ? wins : fails) += 1;
        gameTime += line.gameTime;
        enemies += line.enemiesSpawned;
    }
    char text[320];
    std::snprintf(text, sizeof text,
                  "{\"levels\":%zu,\"wins\":%d,\"fails\":%d,\"gameTime\":%.2f,\"enemiesSpawned\":%lld,"
                  "\"peakEntities\":%zu,\"worldLoops\":%d,\"soundsPlayed\":%lld}",
                  lines.size(), wins, fails, gameTime, enemies, peakEntities, worldLoops, engine::Audio::PlaysStarted());
    return text;
}

}  // namespace app
