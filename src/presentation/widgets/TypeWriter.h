#pragma once
// Reveals a text character by character on game time, forward or backward, over a duration or
// at a number of characters per second. Counts are of the raw string, tags included.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"

class TypeWriter : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    float CPS = 2.0f;  // characters per second
    bool playOnEnable = false;
    float lerpValue = 0.0f;

    // The text (its own object's when unset); logs the object's name when there is none.
    engine::Text* Text();
    void ResetText();
    float LerpValue() const { return lerpValue; }
    void SetLerpValue(float value);
    void SetContent(const std::string& content);

    void PlayForDuration(float duration);
    void PlayReverseForDuration(float duration);
    void Play() { PlayAtSpeed(CPS); }
    void PlayAtSpeed(float cps);
    void PlayReverse() { PlayReverseAtSpeed(CPS); }
    void PlayReverseAtSpeed(float cps);

    // Characters of the raw string (UTF-8 code points, tags included).
    static int Length(const std::string& text);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;

private:
    void Start(engine::Routine routine);
    engine::Routine Timed(bool forward, float duration);
    engine::Routine AtSpeed(bool forward, float cps);
    engine::RoutineHandle reveal;
};
