/*
 * Lays out step objects from the shared ProgressionData and keeps fill, step states and colours in
 * line with its CurrentStep. SetData only swaps the data and marks the bar unbuilt;
 * UpdateProgression rebuilds if needed, refreshes states and fill, then raises the events.
 * IncrementProgression moves the shared step on and animates, raising no event itself.
 * WorldProgressionBar adds the colours, repainted every frame only while blinking.
 */
#include "presentation/hud/ProgressionBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

void ProgressionBarStep::SetState(FillState state, bool playAnim) {
    State = state;
    playedCompleteAnimation = state == FillState::Complete && playAnim;
}

void ProgressionBarStep::SetColor(glm::vec4 c) {
    if (engine::Image* i = image.Get()) i->color = c;
    if (engine::Image* i = additiveIcon.Get()) i->color = c;
}

StepTemplateRef ProgressionData::GetStepTemplate(int i) const {
    if (i < 0 || i >= StepCount()) return nullptr;
    const ProgressionStepData& data = GetStepData(i);
    // An override wins even when its template is null; BuildProgressionBar then makes no object
    // for that step.
    if (data.overrideStep) return data.overrideStepTemplate;
    switch (data.type) {
        case StepType::Important: return importantStep;
        case StepType::Special: return specialStep;
        default: return defaultStep;
    }
}

void ProgressionBar::OnCreated() {
    SetData(startingData);
    BuildProgressionBar();
}

void ProgressionBar::SetData(std::shared_ptr<ProgressionData> data) {
    // Compares pointers, not contents: steps changed inside the same data object need an explicit
    // BuildProgressionBar.
    if (data != Data) isBuilt = false;
    Data = std::move(data);
}

void ProgressionBar::ClearProgressionBar() {
    steps.clear();
    if (engine::SceneObject* box = container.Get())
        for (engine::SceneObject* child : box->Children()) engine::Destroy(*child);
}

void ProgressionBar::BuildProgressionBar() {
    engine::SceneObject* box = container.Get();
    // An empty list has no first step to measure: nothing to build.
    if (!Data || Data->StepCount() == 0 || !box) {
        ClearProgressionBar();
        return;
    }
    const StepTemplateRef first = Data->GetStepTemplate(0);
    // The first step's width stands for all of them. With a container 1000 wide, steps 100 wide
    // and n = 5, the centres lie 225 apart at 50, 275, 500, 725 and 950, and spacing is 125.
    geometryData.stepWidth = first ? first->width : 0.0f;
    auto* rect = box->TryGetComponent<engine::RectTransform>();
    geometryData.totalWidth = rect ? rect->RectSize().x : 0.0f;
    ClearProgressionBar();
    const int n = Data->StepCount();
    spacing = geometryData.InterSpace(n);
    for (int i = 0; i < n; ++i) {
        const StepTemplateRef t = Data->GetStepTemplate(i);
        if (!t || !t->make) continue;
        ProgressionBarStep& step = t->make(*box);
        if (auto* r = step.Host().TryGetComponent<engine::RectTransform>()) {
            r->SetAnchors({0, 0.5f}, {0, 0.5f});
            r->SetAnchoredPosition({geometryData.GetStepPositionX(i, n), 0.0f});
        }
        step.Type = Data->GetStepData(i).type;
        // Steps start uncomplete whatever CurrentStep is; UpdateProgression gives them their real
        // state.
        step.State = FillState::Uncomplete;
        steps.push_back(step);
    }
    isBuilt = true;
    UpdateFiller(false);
}

float ProgressionBar::FillAt(int step) const {
    if (geometryData.totalWidth <= 0.0f || !Data) return 0.0f;
    return geometryData.GetStepPositionX(step, Data->StepCount()) / geometryData.totalWidth;
}

void ProgressionBar::UpdateFiller(bool anim) {
    engine::Image* fill = filler.Get();
    if (!fill || !Data) return;
    const float to = FillAt(Data->CurrentStep);
    if (!useFillerAnimation || !anim || !IsActiveAndEnabled()) {
        fill->fillAmount = to;
        return;
    }
    // The animation replays the last gap instead of starting from the fill now shown: with 5 steps
    // 100 wide over 1000, step 2 runs from 0.275 to 0.5. For step 0 the start would be 0.05 -
    // 0.225, so it is held at 0.
    const float back = geometryData.totalWidth > 0.0f
                           ? geometryData.PivotInterSpace(Data->StepCount()) / geometryData.totalWidth
                           : 0.0f;
    StopRoutine(fillerAnim);
    fillerAnim = StartRoutine(AnimFiller(std::max(to - back, 0.0f), to));
}

engine::Routine ProgressionBar::AnimFiller(float from, float to) {
    float t = 0.0f;
    while (true) {
        engine::Image* fill = filler.Get();
        if (!fill) co_return;
        // Tested before the division, so a zero duration lands on the target at once, and the last
        // write is exactly the target, not an overshoot.
        if (t >= fillerAnimDuration) {
            fill->fillAmount = to;
            co_return;
        }
        fill->fillAmount = from + (to - from) * (t / fillerAnimDuration);
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
}

void ProgressionBar::IncrementProgression() {
    // CurrentStep may reach StepCount, one past the last step, where IsComplete turns true. No
    // step object matches that index, hence the bound check below.
    if (!Data || Data->CurrentStep >= Data->StepCount()) return;
    Data->CurrentStep += 1;
    const std::size_t at = static_cast<std::size_t>(Data->CurrentStep);
    if (at < steps.size())
        if (ProgressionBarStep* step = steps[at].Get()) step->SetState(FillState::Complete, true);
    UpdateFiller(true);
}

void ProgressionBar::UpdateProgression() {
    if (!isBuilt) BuildProgressionBar();
    if (!Data) return;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (ProgressionBarStep* step = steps[i].Get())
            step->SetState(Data->CurrentStep >= static_cast<int>(i) ? FillState::Complete : FillState::Uncomplete,
                           false);
    UpdateFiller(false);
    OnProgressionUpdate.Invoke(Data->CurrentStep);
    // Raised from the last index on, and again on each call: with 5 steps it fires at CurrentStep
    // 4, while IsComplete waits for 5.
    if (Data->CurrentStep >= Data->StepCount() - 1) OnProgressionComplete.Invoke();
}

ProgressionBarStep* ProgressionBar::GetNextTypeStep(StepType typeToLookat) const {
    for (const auto& ref : steps)
        if (ProgressionBarStep* step = ref.Get(); step && step->Type == typeToLookat) return step;
    return nullptr;
}

glm::vec4 WorldProgressionBar::BlinkColorAt(double gameTime) const {
    // With a period of 0.5 s the factor is 1 at 0 s, about 0.71 at 0.0625 s, and 0 from about
    // 0.125 to 0.375 s, where the cosine is negative and gets clamped.
    const float k = std::clamp(static_cast<float>(std::cos(gameTime * 6.28 / blinkPeriod)), 0.0f, 1.0f);
    return blinkColor * k;  // from (0, 0, 0, 0): every channel, alpha included
}

void WorldProgressionBar::OnFrame() {
    if (!isBlinking) return;
    blinkLerpingColor = BlinkColorAt(engine::Time::GameTime());
    UpdateColors();
}

// StopBlinking only clears the flag, so the plain colours return with the next call here. Without
// data, current is -1 and matches no step.
void WorldProgressionBar::UpdateColors() {
    if (engine::Image* fill = filler.Get()) fill->color = isBlinking ? blinkLerpingColor : completedColor;
    const int current = Data ? Data->CurrentStep : -1;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (ProgressionBarStep* step = steps[i].Get())
            step->SetColor(isBlinking                          ? blinkLerpingColor
                           : static_cast<int>(i) == current ? currentColor
                                                            : completedColor);
}
