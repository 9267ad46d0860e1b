#pragma once
// One kept component that relays the frame, physics-step and late-frame callbacks to
// subscribers (the state-machine behaviours), so they need no component of their own.
#include "engine/core/Event.h"
#include "foundation/core/singletons/SingletonAutoInitialize.h"

namespace CorvaneTools::Core::DesignPatterns::Helpers {

class StateMachineUpdater;

namespace detail {
// The engine's callbacks, overridden here so the class below can name its events
// OnFrame, OnPhysicsStep and OnLateFrame.
class StateMachineUpdaterCallbacks : public SingletonAutoInitialize<StateMachineUpdater> {
protected:
    void OnFrame() final;
    void OnPhysicsStep() final;
    void OnLateFrame() final;
};
}  // namespace detail

class StateMachineUpdater : public detail::StateMachineUpdaterCallbacks {
public:
    static constexpr const char* kFullTypeName =
        "CorvaneTools.Core.DesignPatterns.Helpers.StateMachineUpdater";

    // Subscribe adds, Unsubscribe removes; each is raised only when it has subscribers.
    static inline engine::Event<> OnFrame;
    static inline engine::Event<> OnPhysicsStep;
    static inline engine::Event<> OnLateFrame;  // after every frame callback
};

}  // namespace CorvaneTools::Core::DesignPatterns::Helpers
