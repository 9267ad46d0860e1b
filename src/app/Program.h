#pragma once
#include "app/CommandLine.h"

namespace app {

// Frames a headless run plays when --frames is not given.
inline constexpr long long kDefaultHeadlessFrames = 600;

// Sets up the engine from the options, plays, shuts down; answers the exit status.
int RunProgram(const Options& options);

}  // namespace app
