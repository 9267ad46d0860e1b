/*
 * Fades two independent opacities, the transition and the loading panel, for the scene loader. The
 * four public fades go through Refade, which replaces the fade running on that opacity and returns
 * a routine to wait on. Both share State, which holds the latest request and is not changed when a
 * fade ends.
 */
#include "flow/scenes/SceneLoadingScreen.h"

#include <algorithm>

#include "engine/time/Time.h"

void SceneLoadingScreen::OnCreated() {
    // The faders start as authored: transition clear, panel hidden.
    transitionOpacity = 0.0f;
    loadingScreenOpacity = 0.0f;
}

engine::Routine SceneLoadingScreen::Fade(float& opacity, float to, float duration) {
    // Starts from the present value, so a fade interrupted at 0.4 continues from there without a
    // jump. The reference must outlive the routine; the callers here pass members of this
    // component.
    float from = opacity;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        opacity = from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f);
    }
    // Lands exactly on the target. It is also the whole effect when the duration is 0 or less, as
    // the loop is then skipped.
    opacity = to;
}

engine::Routine SceneLoadingScreen::WaitFor(engine::RoutineHandle handle) {
    // The handle is copied into the test, so the wait stays tied to this fade even after the fader
    // has been given a newer one.
    co_await engine::WaitUntil{[handle] { return !engine::IsRoutineRunning(handle); }};
}

engine::Routine SceneLoadingScreen::Refade(engine::RoutineHandle& fader, float& opacity, float to, float duration,
                                           LoadingState state) {
    // Two fades left running on one opacity would overwrite each other's value in turn.
    StopRoutine(fader);
    State = state;
    fader = StartRoutine(Fade(opacity, to, duration));
    // Refade is a plain function, not a coroutine: the fade has already started when it returns,
    // and awaiting the result only waits for the end.
    return WaitFor(fader);
}

engine::Routine SceneLoadingScreen::FadeInScreen() {
    return Refade(transitionRoutine, transitionOpacity, 1.0f, inDuration, LoadingState::In);
}

engine::Routine SceneLoadingScreen::FadeOutScreen() {
    return Refade(transitionRoutine, transitionOpacity, 0.0f, outDuration, LoadingState::Out);
}

engine::Routine SceneLoadingScreen::ShowLoading() {
    return Refade(loadingScreenRoutine, loadingScreenOpacity, 1.0f, kLoadingFadeDuration, LoadingState::Loading);
}

engine::Routine SceneLoadingScreen::HideLoading() {
    return Refade(loadingScreenRoutine, loadingScreenOpacity, 0.0f, kLoadingFadeDuration, LoadingState::None);
}

void SceneLoadingScreen::SetActiveLoadingBar(bool value) {
    if (engine::SceneObject* bar = loadingProgression.Get()) bar->SetActive(value);
}
