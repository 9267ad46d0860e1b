#pragma once
// The optional full-screen transition and loading panel of the scene loader. The two
// faders are opacities (0 clear .. 1 opaque) until the interface faders exist; the bar is
// a fill amount 0..1.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

class SceneLoadingScreen : public engine::Component {
public:
    enum class LoadingState { None = 0, In = 1, Out = 2, Loading = 3 };

    static constexpr float kLoadingFadeDuration = 0.5f;  // seconds, the loading panel

    float inDuration = 1.0f;   // seconds, transition to opaque
    float outDuration = 1.0f;  // seconds, transition to clear
    float transitionOpacity = 0.0f;
    float loadingScreenOpacity = 0.0f;
    engine::Ref<engine::SceneObject> loadingProgression;  // holds the bar
    float progressBarFill = 0.0f;
    LoadingState State = LoadingState::None;

    // Each starts on this component, stopping the routine already running on its fader, and
    // answers when it has ended.
    engine::Routine FadeInScreen();
    engine::Routine FadeOutScreen();
    engine::Routine ShowLoading();
    engine::Routine HideLoading();
    void SetActiveLoadingBar(bool value);

protected:
    void OnCreated() override;
    void OnDisabled() override { StopAllRoutines(); }

private:
    engine::Routine Fade(float& opacity, float to, float duration);
    engine::Routine WaitFor(engine::RoutineHandle handle);
    // Stops the fader's running routine, fades `opacity` on it and answers when that ends.
    engine::Routine Refade(engine::RoutineHandle& fader, float& opacity, float to, float duration,
                           LoadingState state);

    engine::RoutineHandle transitionRoutine;
    engine::RoutineHandle loadingScreenRoutine;
};
