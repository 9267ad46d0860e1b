#include "flow/level/LevelController.h"

#include <string>

#include "engine/core/Log.h"

engine::Routine LevelController::Begin() {
    begun = true;
    engine::Log::Info(std::string("Level begins") +
                      (FirstSessionLevel ? " (first level of the session)" : ""));
    co_return;
}
