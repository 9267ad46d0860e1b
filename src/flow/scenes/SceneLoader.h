#pragma once
// The persistent scene loader: one per process (the warm-up scene's), kept across loads.
// Loads run in the background with activation held until the load reaches 0.9, then go on
// for waitingTimeAfterComplete scaled seconds while a smoothed bar fills.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class GameState;
class SceneLoadingScreen;

class SceneLoader : public engine::Component {
public:
    // Value v is the scene at build index v + 1; index 0 is the warm-up scene.
    enum class GameScene { GAME = 0 };
    static constexpr int kGameSceneCount = 1;

    static inline engine::Ref<SceneLoader> INSTANCE;
    static inline bool loadedOnce = false;

    GameScene StartScene = GameScene::GAME;
    GameState* gameState = nullptr;         // the run's game state; not owned
    float waitingTimeAfterComplete = 0.6f;  // scaled seconds after the activation point
    float progressBarSmoothing = 0.7f;      // seconds
    engine::Ref<SceneLoadingScreen> LoadingScreen;
    bool useLoadingScreen = false;
    bool useLoadingProgression = false;
    bool DoNotOverrideCurrentLoadedScene = false;
    float _progressVelocity = 0.0f;
    float _smoothProgress = 0.0f;

    // INSTANCE.LoadScene(scene + 1); an error when there is no loader.
    static void Load(GameScene scene);
    void LoadScene(GameScene scene);
    static void LoadWarmupScene();
    // Refused with an error unless the build holds exactly the warm-up scene and the game scenes.
    void LoadScene(int sceneIndex);
    // Loads StartScene once per process, unless this loader must leave the current scene alone.
    void Initialise();

    static int LevelIndexFromScene(int sceneIndex) { return sceneIndex - 2; }
    static int SceneFromLevelIndex(int level) { return level + 2; }

    // A background load holds at this progress until activation is allowed.
    static constexpr float kActivationPoint = 0.9f;
    static bool ReachedActivationPoint(float progress);
    // The bar's target for a load progress: 0..0.9 stretched onto 0..1.
    static float ProgressTarget(float progress);
    // One step of the critically damped approach of current toward target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

    // Process-wide flags back to a new process, for tests.
    static void ResetForTests();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Routine LoadRoutine(int sceneIndex);
    void SetBar(float fill);
};
