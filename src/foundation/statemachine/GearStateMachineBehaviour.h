#pragma once
// A behaviour on a state of the engine's animator that turns the animator's enter, update and
// exit notifications into guarded hooks bound to a state-machine object. Enabled from
// construction; active between an accepted enter and the next exit; once disabled it ignores the
// animator until Enable. Main thread only.
#include <type_traits>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace GearAnimatorStateMachine {

template <class TStateMachine>
class IStateBehaviour {
public:
    virtual ~IStateBehaviour() = default;
    virtual void InitializeWithContext(engine::Animator& animator, TStateMachine* stateMachine) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

template <class T>
class GearStateMachineBehaviour : public engine::AnimatorStateBehaviour, public IStateBehaviour<T> {
public:
    // A machine that is a component is held weakly: a destroyed one reads as none.
    T* StateMachine() const {
        if constexpr (kIsComponent) {
            return _stateMachine.Get();
        } else {
            return _stateMachine;
        }
    }

    void OnStateEnter(engine::Animator& /*animator*/, const std::string& /*state*/) override {
        if (_active || !_enabled) return;
        OnStateEntered();
        _active = true;
    }
    void OnStateUpdate(engine::Animator& /*animator*/, const std::string& /*state*/) override {
        if (_enabled) OnStateUpdated();
    }
    void OnStateExit(engine::Animator& /*animator*/, const std::string& /*state*/) override {
        if (!_active || !_enabled) return;
        _active = false;
        OnStateExited();
    }

    void InitializeWithContext(engine::Animator& /*animator*/, T* stateMachine) override {
        _stateMachine = stateMachine;
        OnInitialized();
    }
    void Enable() override { _enabled = true; }
    void Disable() override { DisableAndExit(); }

    bool IsActive() const { return _active; }
    bool IsEnabled() const { return _enabled; }

protected:
    virtual void OnInitialized() {}
    virtual void OnStateEntered() {}
    virtual void OnStateExited() {}
    virtual void OnStateUpdated() {}

    void OnBehaviourDisabled() override { DisableAndExit(); }

private:
    static constexpr bool kIsComponent = std::is_base_of_v<engine::Component, T>;

    void DisableAndExit() {
        if (!_enabled) return;
        if (_active) {
            OnStateExited();
            _active = false;
        }
        _enabled = false;
    }

    std::conditional_t<kIsComponent, engine::Ref<T>, T*> _stateMachine{};
    bool _active = false;
    bool _enabled = true;
};

}  // namespace GearAnimatorStateMachine
