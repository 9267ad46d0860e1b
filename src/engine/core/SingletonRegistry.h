#pragma once
// Explicit registries in place of scanning types: the game registers each auto-created
// singleton and each singleton-asset loader once; both run in the before-first-scene hook,
// auto-created singletons first, each list in registration order.
// Register from an explicit install function called at start-up: a static registrar in a
// static library is dropped by the linker when nothing else in its file is referenced.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SceneObject;

class SingletonRegistry {
public:
    using Token = std::uint64_t;
    // At start-up: creates a scene object named typeName, calls addComponent on it (which adds
    // the singleton's component) and keeps the object across loads.
    static Token AddAutoCreated(std::string typeName, std::function<void(SceneObject&)> addComponent);
    // At start-up, after the auto-created singletons: loads the asset and initialises it.
    static Token AddAssetLoader(std::string assetName, std::function<void()> load);
    static bool Remove(Token token);
    // Runs both lists; Scenes::RunBeforeFirstSceneHooks calls it.
    static void RunAll();
};

}  // namespace engine
