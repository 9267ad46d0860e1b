/*
 * Swaps scenes in the background, optionally behind a loading screen. The static calls find the
 * loader through INSTANCE and end in LoadScene(int), which checks the scene count and starts
 * LoadRoutine. That routine covers the view, starts the load with activation held back, releases
 * it at the activation point, waits a little longer and then uncovers the view. The loader has to
 * survive the swap, since the routine runs on it.
 */
#include "flow/scenes/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/time/Time.h"
#include "flow/scenes/SceneLoadingScreen.h"
#include "flow/state/GameState.h"
#include "foundation/utils/MathExtension.h"

void SceneLoader::OnCreated() {
    engine::KeepAcrossLoads(Host());
    // The first loader keeps the slot. A later one, such as the copy that comes with a reloaded
    // warm-up scene, destroys its own object.
    if (!INSTANCE)
        INSTANCE = this;
    else
        engine::Destroy(Host());
    if (SceneLoadingScreen* screen = LoadingScreen.Get()) screen->Host().SetActive(false);
}

void SceneLoader::OnDestroyed() {
    // The check matters when a surplus loader is destroyed: it must not clear the handle to the
    // one in use.
    if (INSTANCE.Get() == this) INSTANCE.Reset();
}

void SceneLoader::Load(GameScene scene) {
    SceneLoader* loader = INSTANCE.Get();
    if (loader == nullptr) {
        engine::Log::Error("SceneLoader: no scene loader in the loaded scenes; scene " +
                           std::to_string(static_cast<int>(scene) + 1) + " is not loaded");
        return;
    }
    loader->LoadScene(scene);
}

void SceneLoader::LoadScene(GameScene scene) {
    // GAME has value 0 and becomes build index 1.
    LoadScene(static_cast<int>(scene) + 1);
}

void SceneLoader::LoadWarmupScene() {
    if (SceneLoader* loader = INSTANCE.Get())
        loader->LoadScene(0);
    else
        engine::Log::Error(
            "SceneLoader: no scene loader in the loaded scenes; the warm-up scene is not loaded");
}

void SceneLoader::LoadScene(int sceneIndex) {
    int scenesInBuild = engine::Scenes::BuildCount();
    // With kGameSceneCount at 1, the build has to hold exactly 2 scenes. A new enum value needs
    // the constant raised along with it.
    if (scenesInBuild != kGameSceneCount + 1) {
        engine::Log::Error(
            "Error in the scenes count ! Please load all the scene in enum, loaded scenes count = " +
            std::to_string(scenesInBuild - 1) +
            ", scenes in enum count = " + std::to_string(kGameSceneCount));
        return;
    }
    StartRoutine(LoadRoutine(sceneIndex));
}

void SceneLoader::Initialise() {
    if (loadedOnce || DoNotOverrideCurrentLoadedScene) return;
    // Goes through INSTANCE, so the load runs on the registered loader even if this object is
    // another one.
    Load(StartScene);
    loadedOnce = true;
}

bool SceneLoader::ReachedActivationPoint(float progress) {
    return progress >= kActivationPoint;
}

float SceneLoader::ProgressTarget(float progress) {
    if (ReachedActivationPoint(progress)) return 1.0f;
    // A progress of 0.45 gives a target of 0.5.
    return std::clamp(progress / kActivationPoint, 0.0f, 1.0f);
}

float SceneLoader::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                              float deltaTime) {
    return Tinkerkit::MathExtension::SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

void SceneLoader::ResetForTests() {
    INSTANCE.Reset();
    loadedOnce = false;
}

void SceneLoader::SetBar(float fill) {
    if (SceneLoadingScreen* screen = LoadingScreen.Get()) screen->progressBarFill = fill;
}

engine::Routine SceneLoader::LoadRoutine(int sceneIndex) {
    if (SceneLoadingScreen* screen = LoadingScreen.Get()) {
        screen->SetActiveLoadingBar(useLoadingProgression);
        if (!useLoadingScreen) screen->loadingScreenOpacity = 0.0f;
    }
    SetBar(0.0f);
    // Both values live on the loader and carry over between loads, so without this reset a new bar
    // would start from the last one's position and speed.
    _smoothProgress = 0.0f;
    _progressVelocity = 0.0f;
    if (SceneLoadingScreen* screen = LoadingScreen.Get(); screen != nullptr && useLoadingScreen) {
        screen->Host().SetActive(true);
        // Waits until the transition is opaque before the load begins, so the swap is not visible.
        co_await screen->FadeInScreen();
    }

    std::shared_ptr<engine::SceneLoadOperation> operation = engine::Scenes::LoadSceneAsync(sceneIndex);
    if (!operation) co_return;  // logged by the engine
    // Held back before the routine next waits, so the new scene cannot appear while the loading
    // panel is still fading in.
    operation->allowSceneActivation = false;

    if (SceneLoadingScreen* screen = LoadingScreen.Get(); screen != nullptr && useLoadingScreen)
        co_await screen->ShowLoading();

    float timer = 0.0f;
    bool done = false;
    while (true) {
        // Two conditions must meet: the engine has finished the load, and the extra wait is over.
        // As done is set further down, the end comes one frame after that at the earliest.
        if (operation->IsDone() && done) {
            // Turns the build index back into a GameScene value: index 1 gives 0, and the warm-up
            // scene gives -1.
            if (gameState != nullptr) gameState->CurrentScene = sceneIndex - 1;
            SceneLoadingScreen* screen = LoadingScreen.Get();
            if (screen == nullptr) co_return;
            if (useLoadingScreen) {
                co_await screen->HideLoading();
                // The handle is read again after each wait, because the screen may have been
                // destroyed in the meantime.
                if ((screen = LoadingScreen.Get()) != nullptr) co_await screen->FadeOutScreen();
            }
            if ((screen = LoadingScreen.Get()) != nullptr) screen->Host().SetActive(false);
            co_return;
        }
        if (ReachedActivationPoint(operation->Progress())) {
            operation->allowSceneActivation = true;
            // Counts from the activation point, not from the finished load. With a wait of 0.6 and
            // frames of 0.25, the sum goes 0.25, 0.5, 0.75, so done is set on the third frame.
            timer += engine::Time::DeltaTime();
            if (timer >= waitingTimeAfterComplete) done = true;
        }
        if (useLoadingProgression && LoadingScreen.Get() != nullptr) {
            // The velocity is passed by reference and must persist from frame to frame, or the bar
            // would lose its momentum at each step.
            _smoothProgress = SmoothDamp(_smoothProgress, ProgressTarget(operation->Progress()),
                                         _progressVelocity, progressBarSmoothing, engine::Time::DeltaTime());
            SetBar(_smoothProgress);
        }
        co_await engine::NextFrame{};
    }
}
