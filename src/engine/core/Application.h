#pragma once
#include <string>

namespace engine {

class Application {
public:
    // Sets the quitting flag and runs OnApplicationQuit once on every live component that
    // was created; a second call does nothing. The program's loop stops on IsQuitting().
    static void Quit();
    static bool IsQuitting();

    // The build's version text (from the project version), e.g. "0.1.0".
    static std::string Version();
};

}  // namespace engine
