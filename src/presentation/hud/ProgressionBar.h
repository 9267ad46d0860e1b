#pragma once
// A horizontal bar of steps (one per level of a world) with a fill that runs from step centre
// to step centre. The current step lives in the shared data, not in the bar.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"

enum class StepType : int { Default = 0, Important = 1, Special = 2 };
enum class FillState : int { Uncomplete = 0, Complete = 1 };

class ProgressionBarStep : public engine::Component {
public:
    StepType Type = StepType::Default;
    FillState State = FillState::Uncomplete;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> additiveIcon;
    bool playedCompleteAnimation = false;  // the last completion animated rather than shown at its end

    void Create(StepType type) {
        Type = type;
        State = FillState::Uncomplete;
    }
    void SetState(FillState state, bool playAnim);
    void SetColor(glm::vec4 c);
};

// One step object: its width in interface units and how to make it under a parent.
struct ProgressionStepTemplate {
    float width = 100.0f;
    std::function<ProgressionBarStep&(engine::SceneObject& parent)> make;
};
using StepTemplateRef = std::shared_ptr<const ProgressionStepTemplate>;

struct ProgressionStepData {
    StepType type = StepType::Default;
    bool overrideStep = false;
    StepTemplateRef overrideStepTemplate;
};

class ProgressionData {
public:
    int CurrentStep = 0;
    StepTemplateRef defaultStep, importantStep, specialStep;
    std::vector<ProgressionStepData> steps;

    int StepCount() const { return static_cast<int>(steps.size()); }
    StepTemplateRef GetStepTemplate(int i) const;
    const ProgressionStepData& GetStepData(int i) const { return steps[static_cast<std::size_t>(i)]; }
    void SetSteps(std::vector<ProgressionStepData> value) { steps = std::move(value); }
    bool IsComplete() const { return CurrentStep >= StepCount(); }
};

struct ProgressionBarGeometry {
    float stepWidth = 0.0f;
    float totalWidth = 0.0f;
    // One step: nothing to spread, the spacing and the step-to-step distance are 0.
    float InterSpace(int n) const { return n > 1 ? (totalWidth - stepWidth * n) / (n - 1) : 0.0f; }
    float PivotInterSpace(int n) const { return n > 1 ? (totalWidth - stepWidth) / (n - 1) : 0.0f; }
    float GetStepPositionX(int index, int total) const { return stepWidth / 2 + PivotInterSpace(total) * index; }
};

class ProgressionBar : public engine::Component {
public:
    std::shared_ptr<ProgressionData> startingData;
    std::shared_ptr<ProgressionData> Data;
    engine::Ref<engine::SceneObject> container;  // steps are its children, spread over its width
    std::vector<engine::Ref<ProgressionBarStep>> steps;
    bool isBuilt = false;
    engine::Ref<engine::Image> filler;
    bool useFillerAnimation = true;
    float fillerAnimDuration = 0.5f;
    engine::Event<> OnProgressionComplete;
    engine::Event<int> OnProgressionUpdate;
    ProgressionBarGeometry geometryData;
    float spacing = 0.0f;  // between two steps, as a layout group would keep it

    void SetData(std::shared_ptr<ProgressionData> data);
    void BuildProgressionBar();
    void ClearProgressionBar();
    void IncrementProgression();
    void UpdateProgression();
    void UpdateFiller(bool anim);
    ProgressionBarStep* GetNextTypeStep(StepType typeToLookat) const;
    // The fill amount at the centre of the given step.
    float FillAt(int step) const;

protected:
    void OnCreated() override;

private:
    engine::Routine AnimFiller(float from, float to);
    engine::RoutineHandle fillerAnim;
};

class WorldProgressionBar : public ProgressionBar {
public:
    glm::vec4 completedColor{0.35f, 0.8f, 0.3f, 1.0f};
    glm::vec4 currentColor{1.0f, 0.8f, 0.2f, 1.0f};
    glm::vec4 blinkColor{1.0f, 1.0f, 1.0f, 1.0f};
    float blinkPeriod = 0.5f;
    bool isBlinking = false;
    glm::vec4 blinkLerpingColor{0.0f};

    void UpdateColors();
    void Blink() { isBlinking = true; }
    void StopBlinking() { isBlinking = false; }
    // The blink colour at a game time: transparent to blinkColor by a cosine, clamped.
    glm::vec4 BlinkColorAt(double gameTime) const;

protected:
    void OnFrame() override;
};
