#pragma once
// A component machine over the state components of its own scene object: at most one state is
// current, and the machine hands it the frame, physics-step and after-frame callbacks. T is the
// concrete machine (class Door : public StateMachineBehaviourBase<Door>), so each state reaches
// its machine with its own type. Main thread only.
#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace CorvaneTools::Core::DesignPatterns {

template <class T>
class StateMachineBehaviourBase;

template <class T>
class State : public engine::Component {
public:
    T* Context() const { return context.Get(); }
    bool Activate() const { return activate; }

    virtual void InitializeState(T& machine) { context = &machine; }
    virtual void StartState() { activate = true; }
    virtual void FrameState() {}
    virtual void PhysicsStepState() {}
    virtual void LateFrameState() {}
    virtual void EndState() { activate = false; }

    // Asks the machine to make this state current.
    void EnableState() {
        if (T* machine = context.Get()) machine->SwitchToState(this);
    }
    // Asks the machine to leave this state for none; a state that is not current leaves the
    // current one alone.
    void DisableState() {
        T* machine = context.Get();
        if (machine && machine->State() == this) machine->SwitchToState(static_cast<State*>(nullptr));
    }

protected:
    engine::Ref<T> context;
    bool activate = false;
};

template <class T>
class StateMachineBehaviourBase : public engine::Component {
public:
    using StateType = DesignPatterns::State<T>;

    std::vector<StateType*> States() const {
        std::vector<StateType*> live;
        for (const engine::Ref<StateType>& s : states)
            if (StateType* state = s.Get()) live.push_back(state);
        return live;
    }
    StateType* State() const { return state.Get(); }

    void AddState(StateType& added) {
        states.push_back(&added);
        added.InitializeState(static_cast<T&>(*this));
    }
    // Out of the list only: a current state stays current.
    void RemoveState(StateType& removed) {
        auto it = std::find(states.begin(), states.end(), engine::Ref<StateType>(&removed));
        if (it != states.end()) states.erase(it);
    }

    // The first listed state whose exact type is S (a subclass of S does not count).
    template <class S>
    S* GetState() const {
        return static_cast<S*>(GetState(std::type_index(typeid(S))));
    }
    StateType* GetState(std::type_index type) const {
        for (const engine::Ref<StateType>& s : states)
            if (StateType* found = s.Get(); found && std::type_index(typeid(*found)) == type) return found;
        return nullptr;
    }

    template <class S>
    void SwitchToState() {
        if (StateType* found = GetState(std::type_index(typeid(S)))) SwitchToState(found);
    }
    // Ends the current state and starts the next; the current one again does nothing; none leaves
    // no current state.
    void SwitchToState(StateType* next) {
        StateType* current = state.Get();
        if (current == next) return;
        if (current) current->EndState();
        state = next;
        if (next) next->StartState();
    }

protected:
    void OnCreated() override {
        for (StateType* s : Host().template GetComponents<StateType>()) AddState(*s);
    }
    void OnFrame() override {
        if (StateType* current = state.Get()) current->FrameState();
    }
    void OnPhysicsStep() override {
        if (StateType* current = state.Get()) current->PhysicsStepState();
    }
    void OnLateFrame() override {
        if (StateType* current = state.Get()) current->LateFrameState();
    }

private:
    std::vector<engine::Ref<StateType>> states;
    engine::Ref<StateType> state;
};

}  // namespace CorvaneTools::Core::DesignPatterns
