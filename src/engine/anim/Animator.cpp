/*
 * Plays one state's clip at a time and passes its curve values to the setters bound by property
 * name. Update moves the clip time, raises the events it crossed, tells the state's behaviours,
 * tries the transitions and writes the pose, in that order. Handlers and behaviours may call Play
 * in the middle of this, so each jump raises a counter, and Update stops as soon as it sees the
 * counter change. The controller is only read; parameters, time and current state belong to this
 * animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// A positive length wins even over later keys or events. Otherwise the latest of them counts: a
// last key at 1.2 and an event at 1.5 give 1.5, and an empty clip gives 0.
float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const ClipTrack& t : tracks) end = std::max(end, t.curve.EndTime());
    for (const ClipEvent& e : events) end = std::max(end, e.time);
    return end;
}

Animator::Animator(std::shared_ptr<const AnimatorController> ctrl) : controller(std::move(ctrl)) {
    // An empty controller stands in for a null one; with no states, current stays -1 and Update
    // does nothing.
    if (!controller) controller = std::make_shared<AnimatorController>();
    // The controller never changes: each state's events are put in time order once, not per update.
    for (const AnimatorState& state : controller->states) {
        std::vector<ClipEvent>& events = sortedEvents.emplace_back(state.clip.events);
        // The sort is stable, so events with equal times keep the order they have in the clip.
        std::stable_sort(events.begin(), events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    for (const AnimatorParameter& p : controller->parameters) {
        // Names and values are parallel lists: one index serves both.
        parameterNames.push_back(p.name);
        parameters.push_back(Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    int start = controller->defaultState.empty() ? 0 : FindState(controller->defaultState);
    if (start < 0) {
        Log::Warning("animator: default state \"" + controller->defaultState + "\" not found, using the first");
        start = 0;
    }
    stateBehaviours.resize(controller->states.size());
    // Enters without notifying, since no callback or behaviour can be attached yet.
    if (!controller->states.empty()) Enter(start, 0.0f);
}

Animator::~Animator() {
    for (auto& list : stateBehaviours)
        for (auto& b : list) b->OnBehaviourDisabled();
}

// [SECTION] State behaviours

void Animator::AddStateBehaviour(std::string_view state, std::shared_ptr<AnimatorStateBehaviour> behaviour) {
    if (!behaviour) return;
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("animator: no state \"" + std::string(state) + "\" for a state behaviour");
        return;
    }
    stateBehaviours[size_t(index)].push_back(std::move(behaviour));
}

void Animator::RemoveStateBehaviour(const AnimatorStateBehaviour* behaviour) {
    for (auto& list : stateBehaviours) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == behaviour; });
        if (it == list.end()) continue;
        // Taken out of the list before it is told, so the behaviour stays alive during the call
        // and may change the lists itself. The return right after keeps the loop from going on
        // over changed lists.
        std::shared_ptr<AnimatorStateBehaviour> removed = std::move(*it);
        list.erase(it);
        removed->OnBehaviourDisabled();
        return;
    }
}

// A copy of the list: a behaviour may add or remove behaviours, or play another state.
void Animator::NotifyEnter() {
    // The reference stays valid if a handler plays another state, as it points into the controller
    // and not at the current state.
    const std::string& name = CurrentState();
    if (onStateEnter) onStateEnter(name);
    const auto list = stateBehaviours[size_t(current)];
    for (const auto& b : list) b->OnStateEnter(*this, name);
}

void Animator::NotifyExit() {
    // Has to run before Enter, because the name and the list are both taken from current.
    const std::string& name = CurrentState();
    if (onStateExit) onStateExit(name);
    const auto list = stateBehaviours[size_t(current)];
    for (const auto& b : list) b->OnStateExit(*this, name);
}

void Animator::NotifyUpdate() {
    // Spares the copy of the list on each update of a state without behaviours.
    if (stateBehaviours[size_t(current)].empty()) return;
    const std::string& name = CurrentState();
    const auto list = stateBehaviours[size_t(current)];
    for (const auto& b : list) b->OnStateUpdate(*this, name);
}

void Animator::Bind(std::string property, Setter setter) {
    bindings[std::move(property)] = std::move(setter);
    if (current >= 0) Enter(current, time);  // refresh the cached setters, keep the time
}

// [SECTION] Parameters

Animator::Value* Animator::FindParameter(std::string_view name, AnimatorParameterType type, bool triggerOrBool) {
    for (size_t i = 0; i < parameterNames.size(); ++i) {
        if (parameterNames[i] != name) continue;
        AnimatorParameterType actual = parameters[i].type;
        bool ok = actual == type || (triggerOrBool && (actual == AnimatorParameterType::Bool ||
                                                       actual == AnimatorParameterType::Trigger));
        // The first parameter with the name decides; on a wrong type the search ends there.
        if (ok) return &parameters[i];
        Log::Warning("animator: parameter \"" + std::string(name) + "\" has another type");
        return nullptr;
    }
    Log::Warning("animator: no parameter \"" + std::string(name) + "\"");
    return nullptr;
}

// The getters use this quiet lookup, which checks no type: GetFloat on an Int parameter returns
// its defaultFloat.
const Animator::Value* Animator::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameterNames.size(); ++i)
        if (parameterNames[i] == name) return &parameters[i];
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = FindParameter(name, AnimatorParameterType::Float)) v->f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = FindParameter(name, AnimatorParameterType::Int)) v->i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = FindParameter(name, AnimatorParameterType::Bool)) v->b = value;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition uses it or ResetTrigger clears it; setting it twice counts
    // once.
    if (Value* v = FindParameter(name, AnimatorParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = FindParameter(name, AnimatorParameterType::Trigger)) v->b = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = FindParameter(name);
    return v ? v->f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = FindParameter(name);
    return v ? v->i : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = FindParameter(name);
    return v && v->b;
}

// [SECTION] States

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == name) return int(i);
    return -1;
}

const std::string& Animator::CurrentState() const {
    // Gives the returned reference something lasting to point at when there is no state.
    static const std::string none;
    return current >= 0 ? controller->states[size_t(current)].name : none;
}

float Animator::NormalizedTime() const {
    if (current < 0) return 0.0f;
    float length = controller->states[size_t(current)].clip.Length();
    return length > 0.0f ? time / length : 0.0f;
}

// Switches state silently: callers do the notifying and the pose. The index must be valid.
void Animator::Enter(int state, float clipTime) {
    ++jumps;
    current = state;
    time = clipTime;
    trackSetters.clear();
    for (const ClipTrack& track : controller->states[size_t(state)].clip.tracks) {
        auto it = bindings.find(track.property);
        // One entry per track, in track order, null when unbound. Pointers into the map survive
        // later insertions, as unordered_map does not move its elements.
        trackSetters.push_back(it != bindings.end() ? &it->second : nullptr);
    }
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int index = FindState(state);
    if (index < 0) {
        Log::Warning("animator: no state \"" + std::string(state) + "\"");
        return;
    }
    // Playing the current state again only moves its time; no exit or enter is reported.
    if (index != current) {
        if (current >= 0) NotifyExit();
        Enter(index, 0.0f);
        NotifyEnter();
    }
    const AnimationClip& clip = controller->states[size_t(index)].clip;
    float length = clip.Length();
    float t = normalizedTime * length;
    if (clip.loop && length > 0.0f) {
        // On a looping 2 s clip, 1.25 gives 2.5 s and wraps to 0.5 s; -0.25 gives -0.5 s, which
        // fmod leaves negative, and ends at 1.5 s. Without looping these clamp to 2 s and 0 s.
        t = std::fmod(t, length);
        if (t < 0.0f) t += length;
    } else {
        t = std::clamp(t, 0.0f, length);
    }
    time = t;
    // Needed as well as the count in Enter, which is not called when the state stays the same.
    ++jumps;
    enteredFresh = time == 0.0f;
    WritePose();
}

// The range leaves out its start and includes its end, so an event at 0.5 is raised by the step
// from 0 to 0.5 and not again by the next. inclusiveFrom is for events at 0, which no earlier step
// has reached.
void Animator::RaiseEvents(float from, float to, bool inclusiveFrom) {
    if (!onEvent || current < 0) return;
    // Bound to this state's list: a handler that plays another state does not move it.
    const std::vector<ClipEvent>& events = sortedEvents[size_t(current)];
    for (const ClipEvent& e : events)
        if ((e.time > from || (inclusiveFrom && e.time == from)) && e.time <= to) onEvent(e);
}

bool Animator::TryTransitions() {
    for (const AnimatorTransition& tr : controller->transitions) {
        if (!tr.from.empty() && tr.from != CurrentState()) continue;
        if (tr.from.empty() && tr.to == CurrentState()) continue;  // any-state never re-enters itself
        // On a 2 s clip an exitTime of 0.75 holds from 1.5 s on; if the clip loops, the time wraps
        // and it must wait for the next cycle.
        if (tr.hasExitTime && NormalizedTime() < tr.exitTime) continue;
        bool holds = true;
        // Triggers are only collected here, so a transition that fails on a later condition leaves
        // them set for the others.
        std::vector<Value*> triggers;
        for (const AnimatorCondition& c : tr.conditions) {
            Value* v = nullptr;
            for (size_t i = 0; i < parameterNames.size(); ++i)
                if (parameterNames[i] == c.parameter) v = &parameters[i];
            if (!v) {
                holds = false;
                break;
            }
            // Ints are compared as floats, and Equals is an exact match.
            float number = v->type == AnimatorParameterType::Int ? float(v->i) : v->f;
            switch (c.mode) {
                case ConditionMode::If: holds = v->b; break;
                case ConditionMode::IfNot: holds = !v->b; break;
                case ConditionMode::Greater: holds = number > c.threshold; break;
                case ConditionMode::Less: holds = number < c.threshold; break;
                case ConditionMode::Equals: holds = number == c.threshold; break;
                case ConditionMode::NotEqual: holds = number != c.threshold; break;
            }
            if (!holds) break;
            if (v->type == AnimatorParameterType::Trigger) triggers.push_back(v);
        }
        if (!holds) continue;
        // Checked before the triggers are cleared, so a missing target does not use them up.
        int target = FindState(tr.to);
        if (target < 0) {
            Log::Warning("animator: transition to missing state \"" + tr.to + "\"");
            continue;
        }
        for (Value* t : triggers) t->b = false;  // a trigger is used up by the transition it fires
        NotifyExit();
        Enter(target, 0.0f);
        enteredFresh = true;
        NotifyEnter();
        return true;
    }
    return false;
}

void Animator::Update(float delta) {
    if (!enabled || current < 0) return;
    const AnimatorState& state = controller->states[size_t(current)];
    const AnimationClip& clip = state.clip;
    float length = clip.Length();
    // Never negative: a negative delta or speed holds the time still and does not play backwards.
    float step = std::max(0.0f, delta * speed * state.speed);
    float from = time;
    float to = time + step;
    uint32_t before = jumps;
    bool inclusive = enteredFresh;
    enteredFresh = false;
    // With length 1, time 0.8 and step 1.5, the end is 2.3: events after 0.8 up to 1 are raised,
    // then a whole cycle from 0 to 1, then 0 to 0.3, where the time stops.
    if (clip.loop && length > 0.0f) {
        // Every wrap raises the events of the part of the clip it crossed.
        while (to >= length) {
            RaiseEvents(from, length, inclusive);
            if (jumps != before) return;  // an event handler played a state
            to -= length;
            from = 0.0f;
            inclusive = true;
            if (to == 0.0f) {
                enteredFresh = true;  // the next cycle's events at 0 are still due
                // Without this the call after the loop would raise the events at 0 now, and the
                // next update would raise them again.
                inclusive = false;
                break;
            }
        }
        if (to > from || inclusive) RaiseEvents(from, to, inclusive);
        if (jumps != before) return;
        // Set only after the events, so a handler that reads Time sees the value from before this
        // update.
        time = to;
    } else {
        // Once the clip has ended, from and to are equal and no event repeats, but behaviours and
        // transitions still run.
        to = std::min(to, length);
        if (to > from || inclusive) RaiseEvents(from, to, inclusive);
        if (jumps != before) return;
        time = to;
    }
    NotifyUpdate();
    if (jumps != before) return;  // a state behaviour played a state
    TryTransitions();
    // After a transition this writes the new state's first pose in the same update.
    WritePose();
}

void Animator::WritePose() {
    if (current < 0) return;
    const AnimationClip& clip = controller->states[size_t(current)].clip;
    // Skips tracks with no binding and those bound to an empty function.
    for (size_t i = 0; i < clip.tracks.size() && i < trackSetters.size(); ++i)
        if (trackSetters[i] && *trackSetters[i]) (*trackSetters[i])(clip.tracks[i].curve.Evaluate(time));
}

}  // namespace engine
