#pragma once
namespace engine {

class Application {
public:
    // Sets the quitting flag and runs OnApplicationQuit once on every live component that
    // was created; a second call does nothing. The program's loop stops on IsQuitting().
    static void Quit();
    static bool IsQuitting();
};

}  // namespace engine
