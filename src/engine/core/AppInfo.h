#pragma once
#include <string>

namespace engine {

class Application {
public:
    // The build's version text (from the project version), e.g. "0.1.0".
    static std::string Version();
};

}  // namespace engine
