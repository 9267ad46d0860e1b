#pragma once
// A small animator: named parameters, states each holding one keyframed clip, transitions on
// parameter conditions, clip events. It knows nothing of scene objects: each clip track names a float
// property ("position.x", "alpha", "color.r") and the owner binds those names to setters.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace engine {

struct ClipTrack {
    std::string property{};
    AnimationCurve curve{};  // clip seconds -> value

    template <class V>
    void Visit(V& v) {
        v.Field("property", property);
        v.Field("curve", curve);
    }
};

// Raised when playback crosses `time` (clip seconds).
struct ClipEvent {
    float time = 0.0f;
    std::string functionName{};
    std::string stringParameter{};
    float floatParameter = 0.0f;
    int intParameter = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("time", time);
        v.Field("functionName", functionName);
        v.Field("stringParameter", stringParameter);
        v.Field("floatParameter", floatParameter);
        v.Field("intParameter", intParameter);
    }
};

struct AnimationClip {
    std::string name{};
    float length = 0.0f;  // seconds; 0: the last key or event
    bool loop = false;
    std::vector<ClipTrack> tracks{};
    std::vector<ClipEvent> events{};  // any order

    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("tracks", tracks);
        v.Field("events", events);
    }

    float Length() const;
};

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultFloat", defaultFloat);
        v.Field("defaultInt", defaultInt);
        v.Field("defaultBool", defaultBool);
    }
};

enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

// If / IfNot test a bool or a trigger; the others compare a float or an int with the threshold.
struct AnimatorCondition {
    std::string parameter{};
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;

    template <class V>
    void Visit(V& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};

struct AnimatorTransition {
    std::string from{};  // empty: from any state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state

    template <class V>
    void Visit(V& v) {
        v.Field("from", from);
        v.Field("to", to);
        v.Field("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
    }
};

struct AnimatorState {
    std::string name{};
    AnimationClip clip{};
    float speed = 1.0f;

    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("speed", speed);
    }
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> transitions{};  // checked in order; the first that holds wins
    std::string defaultState{};                     // empty: the first state

    template <class V>
    void Visit(V& v) {
        v.Field("parameters", parameters);
        v.Field("states", states);
        v.Field("transitions", transitions);
        v.Field("defaultState", defaultState);
    }
};

class Animator;

// A behaviour attached to one state of an animator: told when the state is entered, on every
// update while it is current (before transitions are tried), and when it is left. The animator
// holds it; when it is removed or the animator goes away it gets OnBehaviourDisabled, then nothing.
class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const std::string& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const std::string& /*state*/) {}
    virtual void OnBehaviourDisabled() {}
};

class Animator {
public:
    using Setter = std::function<void(float)>;

    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Attaches a behaviour to a state (an unknown state logs a warning and attaches nothing). One
    // attached to the current state hears its next update and exit, not an enter it missed.
    void AddStateBehaviour(std::string_view state, std::shared_ptr<AnimatorStateBehaviour> behaviour);
    void RemoveStateBehaviour(const AnimatorStateBehaviour* behaviour);
    // Every attached behaviour of type B (all states, in state order then attach order).
    template <class B>
    std::vector<B*> GetStateBehaviours() const {
        std::vector<B*> found;
        for (const auto& list : stateBehaviours)
            for (const auto& b : list)
                if (B* typed = dynamic_cast<B*>(b.get())) found.push_back(typed);
        return found;
    }

    // The property-binding table: track names to setters. Unbound tracks are skipped.
    void Bind(std::string property, Setter setter);

    std::function<void(const ClipEvent&)> onEvent;
    std::function<void(const std::string&)> onStateEnter;
    std::function<void(const std::string&)> onStateExit;

    // Parameters. An unknown name or a wrong type logs a warning and changes nothing.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // bools and triggers

    // Jumps to a state at a normalised time and writes its pose at once (no events for the jump).
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Advances the current state by delta × speed, raises the events crossed, follows the first
    // transition that holds, then writes the pose. Does nothing while disabled.
    void Update(float delta);

    float speed = 1.0f;
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    const std::string& CurrentState() const;
    float NormalizedTime() const;
    float Time() const { return time; }

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    Value* FindParameter(std::string_view name, AnimatorParameterType type, bool triggerOrBool = false);
    const Value* FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    void Enter(int state, float clipTime);
    void NotifyEnter();
    void NotifyExit();
    void NotifyUpdate();
    void RaiseEvents(float from, float to, bool inclusiveFrom);
    bool TryTransitions();
    void WritePose();

    std::shared_ptr<const AnimatorController> controller;
    std::unordered_map<std::string, Setter> bindings;
    std::vector<std::string> parameterNames;
    std::vector<Value> parameters;
    std::vector<const Setter*> trackSetters;  // bindings of the current state's tracks
    std::vector<std::vector<ClipEvent>> sortedEvents;  // per state, in time order (stable)
    std::vector<std::vector<std::shared_ptr<AnimatorStateBehaviour>>> stateBehaviours;  // per state
    int current = -1;
    float time = 0.0f;       // clip seconds into the current state
    bool enteredFresh = false;  // events at time 0 still due
    bool enabled = true;
    uint32_t jumps = 0;  // counts Play and state changes, to notice them from event handlers
};

}  // namespace engine
