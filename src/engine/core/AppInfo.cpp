/*
 * Returns the build's version constant as a new string.
 */
#include "engine/core/AppInfo.h"

#include "BuildInfo.h"

namespace engine {

std::string Application::Version() {
    return HOLDLINE_VERSION;
}

}  // namespace engine
