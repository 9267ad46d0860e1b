#pragma once
// The contact buffers live with the physics module's buffer systems.
#include "battle/physics/ContactEventBuffers.h"
