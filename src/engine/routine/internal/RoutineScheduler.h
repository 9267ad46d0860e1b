#pragma once
// The scheduler behind Component::StartRoutine; the runtime and the frame loop call it.
#include <cstddef>

#include "engine/routine/Routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

RoutineHandle StartRoutine(Component& host, Routine routine);
void StopRoutine(Component& host, RoutineHandle handle);
void StopRoutinesOf(Component& host);
void ResumeRoutines();  // the routines phase of the frame
void ResetRoutines();
std::size_t LiveRoutineCount();

}  // namespace engine::detail
