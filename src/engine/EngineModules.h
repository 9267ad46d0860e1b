#pragma once
// Puts the engine's modules into the frame: input at the start, then the interface's
// layout and presses, the entity groups, tweens after late-frame callbacks, audio clocks in the
// render phase. Called once by the program; tests that reset the
// runtime call it again (the reset clears frame hooks).
namespace engine {

class ScriptedInput;

struct EngineModulesOptions {
    // A script feeding the touch list (tests, headless runs, the bot); may be null.
    const ScriptedInput* script = nullptr;
};

void InstallEngineModules(const EngineModulesOptions& options = {});

}  // namespace engine
