#pragma once
// The cross-promotion square; nothing to show yet.
#include <glm/vec2.hpp>

namespace CrossPromo {
inline void RequestSquare() {}
inline void ShowSquare(glm::vec2 /*screenPosition*/) {}
inline void HideSquare() {}
}  // namespace CrossPromo
