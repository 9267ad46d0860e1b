#pragma once
// Logging a whole sequence, one line per element or all on one line.
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace Tinkerkit {

class UtilityExtension {
public:
    // Elements are written with operator<<. One line reads "a, b, c, ".
    template <typename Sequence>
    static void LogAll(const Sequence& sequence, bool oneLine = false) {
        std::ostringstream line;
        for (const auto& element : sequence) {
            if (oneLine) {
                line << element << ", ";
            } else {
                std::ostringstream one;
                one << element;
                engine::Log::Info(one.str());
            }
        }
        if (oneLine) engine::Log::Info(line.str());
    }
};

}  // namespace Tinkerkit
