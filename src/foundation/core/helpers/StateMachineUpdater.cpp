/*
 * Passes each engine callback on to the static event of the same name, doing nothing without
 * subscribers. The events are qualified with StateMachineUpdater because the bare names here mean
 * these methods.
 */
#include "foundation/core/helpers/StateMachineUpdater.h"

namespace CorvaneTools::Core::DesignPatterns::Helpers::detail {

void StateMachineUpdaterCallbacks::OnFrame() {
    if (StateMachineUpdater::OnFrame.HasSubscribers()) StateMachineUpdater::OnFrame.Invoke();
}

void StateMachineUpdaterCallbacks::OnPhysicsStep() {
    if (StateMachineUpdater::OnPhysicsStep.HasSubscribers()) StateMachineUpdater::OnPhysicsStep.Invoke();
}

void StateMachineUpdaterCallbacks::OnLateFrame() {
    if (StateMachineUpdater::OnLateFrame.HasSubscribers()) StateMachineUpdater::OnLateFrame.Invoke();
}

}  // namespace CorvaneTools::Core::DesignPatterns::Helpers::detail
