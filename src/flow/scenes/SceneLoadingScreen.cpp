#include "flow/scenes/SceneLoadingScreen.h"

#include <algorithm>

#include "engine/time/Time.h"

void SceneLoadingScreen::OnCreated() {
    // The faders start as authored: transition clear, panel hidden.
    transitionOpacity = 0.0f;
    loadingScreenOpacity = 0.0f;
}

engine::Routine SceneLoadingScreen::Fade(float& opacity, float to, float duration) {
    float from = opacity;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        opacity = from + (to - from) * std::clamp(duration > 0.0f ? elapsed / duration : 1.0f, 0.0f, 1.0f);
    }
    opacity = to;
}

engine::Routine SceneLoadingScreen::WaitFor(engine::RoutineHandle handle) {
    co_await engine::WaitUntil{[handle] { return !engine::IsRoutineRunning(handle); }};
}

engine::Routine SceneLoadingScreen::FadeInScreen() {
    StopRoutine(transitionRoutine);
    State = LoadingState::In;
    transitionRoutine = StartRoutine(Fade(transitionOpacity, 1.0f, inDuration));
    return WaitFor(transitionRoutine);
}

engine::Routine SceneLoadingScreen::FadeOutScreen() {
    StopRoutine(transitionRoutine);
    State = LoadingState::Out;
    transitionRoutine = StartRoutine(Fade(transitionOpacity, 0.0f, outDuration));
    return WaitFor(transitionRoutine);
}

engine::Routine SceneLoadingScreen::ShowLoading() {
    StopRoutine(loadingScreenRoutine);
    State = LoadingState::Loading;
    loadingScreenRoutine = StartRoutine(Fade(loadingScreenOpacity, 1.0f, kLoadingFadeDuration));
    return WaitFor(loadingScreenRoutine);
}

engine::Routine SceneLoadingScreen::HideLoading() {
    StopRoutine(loadingScreenRoutine);
    State = LoadingState::None;
    loadingScreenRoutine = StartRoutine(Fade(loadingScreenOpacity, 0.0f, kLoadingFadeDuration));
    return WaitFor(loadingScreenRoutine);
}

void SceneLoadingScreen::SetActiveLoadingBar(bool value) {
    if (engine::SceneObject* bar = loadingProgression.Get()) bar->SetActive(value);
}
