#pragma once
// Shareable show and hide animations of a menu's body. One transition may serve many menus; each
// keeps the sequence its last Play made. A hide transition is its own asset (a Fade from 1 to 0).
// Sequences run on the main tween manager with its default update (scaled time).
// A menu without a body, or a body without the part a kind animates, waits the duration instead.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace CorvaneTools::Menus {
class Menu;
}

namespace CorvaneTools::Menus::Transitions {

class Transition {
public:
    virtual ~Transition() = default;
    // Animates the menu and calls done (when given) at the end.
    virtual void Play(Menu& menu, std::function<void()> done) = 0;
    // The body at the animation's start values.
    virtual void SetToFrom(Menu& menu) = 0;
    // The body at the animation's end values.
    virtual void SetToTo(Menu& menu) = 0;

    engine::Tween playSequence;
};

// Sets a parameter of the first animator on the menu's object or below it, then waits.
class Animator : public Transition {
public:
    enum class ParameterTypes { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    float duration = 0.25f;  // seconds
    ParameterTypes parameterType = ParameterTypes::Trigger;
    std::string parameterName;
    float parameterValueFloat = 0.0f;
    int parameterValueInt = 0;
    bool parameterValueBool = true;

    void Play(Menu& menu, std::function<void()> done) override;
    void SetToFrom(Menu&) override {}
    void SetToTo(Menu&) override {}

    template <class V>
    void Visit(V& v) {
        v.Field("duration", duration);
        v.Field("parameterType", parameterType);
        v.Field("parameterName", parameterName);
        v.Field("parameterValueFloat", parameterValueFloat);
        v.Field("parameterValueInt", parameterValueInt);
        v.Field("parameterValueBool", parameterValueBool);
    }
};

class Fade : public Transition {
public:
    float duration = 0.25f;  // seconds
    float fadeFrom = 0.0f;   // canvas-group alpha, 0..1
    float fadeTo = 1.0f;
    engine::Ease fadeEase = engine::Ease::Linear;

    void Play(Menu& menu, std::function<void()> done) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

    template <class V>
    void Visit(V& v) {
        v.Field("duration", duration);
        v.Field("fadeFrom", fadeFrom);
        v.Field("fadeTo", fadeTo);
        v.Field("fadeEase", fadeEase);
    }
};

class MoveFade : public Transition {
public:
    float duration = 0.25f;          // seconds
    glm::vec2 moveFrom{1.0f, 0.0f};  // fractions of the body's rect width and height
    glm::vec2 moveTo{0.0f, 0.0f};
    engine::Ease moveEase = engine::Ease::Linear;
    float fadeFrom = 0.0f;
    float fadeTo = 1.0f;
    engine::Ease fadeEase = engine::Ease::Linear;
    float fadeDuration = 0.5f;  // fraction of duration
    float fadeDelay = 0.0f;     // fraction of duration

    void Play(Menu& menu, std::function<void()> done) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

    template <class V>
    void Visit(V& v) {
        v.Field("duration", duration);
        v.Field("moveFromX", moveFrom.x);
        v.Field("moveFromY", moveFrom.y);
        v.Field("moveToX", moveTo.x);
        v.Field("moveToY", moveTo.y);
        v.Field("moveEase", moveEase);
        v.Field("fadeFrom", fadeFrom);
        v.Field("fadeTo", fadeTo);
        v.Field("fadeEase", fadeEase);
        v.Field("fadeDuration", fadeDuration);
        v.Field("fadeDelay", fadeDelay);
    }
};

class ScaleFade : public Transition {
public:
    float duration = 0.25f;  // seconds
    float scaleFrom = 0.0f;  // uniform local scale
    float scaleTo = 1.0f;
    engine::Ease scaleEase = engine::Ease::OutBack;
    float fadeFrom = 0.0f;
    float fadeTo = 1.0f;
    engine::Ease fadeEase = engine::Ease::Linear;
    float fadeDuration = 0.5f;  // fraction of duration
    float fadeDelay = 0.0f;     // fraction of duration

    void Play(Menu& menu, std::function<void()> done) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

    template <class V>
    void Visit(V& v) {
        v.Field("duration", duration);
        v.Field("scaleFrom", scaleFrom);
        v.Field("scaleTo", scaleTo);
        v.Field("scaleEase", scaleEase);
        v.Field("fadeFrom", fadeFrom);
        v.Field("fadeTo", fadeTo);
        v.Field("fadeEase", fadeEase);
        v.Field("fadeDuration", fadeDuration);
        v.Field("fadeDelay", fadeDelay);
    }
};

class Wait : public Transition {
public:
    float duration = 0.25f;  // seconds

    void Play(Menu& menu, std::function<void()> done) override;
    void SetToFrom(Menu&) override {}
    void SetToTo(Menu&) override {}

    template <class V>
    void Visit(V& v) {
        v.Field("duration", duration);
    }
};

}  // namespace CorvaneTools::Menus::Transitions
