#pragma once
// The warm-up scene's starter: marks a new session, runs the first-launch consent gate,
// then hides the splash and loads the game scene.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "flow/scenes/SceneStarter.h"

class GameState;
class SplashScreen;

class OriginStarter : public SceneStarter {
public:
    static constexpr const char* kFirstAppLaunchKey = "firstAppLaunch";

    GameState* gameState = nullptr;  // the run's game state; not owned
    engine::Ref<SplashScreen> splashScreen;
    // Authored, read by nothing.
    float showSplashScreenDuration = 1.0f;
    bool resetData = true;
    std::string firstAppLaunchKey;

    // The consent window on the first launch (or while the key holds 0); atEnd runs when it
    // closes, or at once when no window is due.
    void SendCrossPromo(std::function<void()> atEnd);
    void LoadGameScene();
    engine::Routine WaitAndLoad(float delay);

protected:
    void InitManagers() override;
};
