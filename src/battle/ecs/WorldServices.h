#pragma once
// World services of the battle: the base of every scene object that creates entities, and the
// cleaner that empties the entity world before the game scene reloads.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ecs/World.h"
#include "foundation/core/singletons/Singleton.h"

// Base of every scene component that creates entities. Set-up on the first frame (derived classes
// call it first); both pointers are the default world, which is its own entity manager.
class MonoEntityWorldCreator : public engine::Component {
public:
    engine::World* manager = nullptr;
    engine::World* world = nullptr;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override {}
};

class WorldEntityCleaner : public CorvaneTools::Core::DesignPatterns::Singleton<WorldEntityCleaner> {
public:
    static constexpr const char* kFullTypeName = "WorldEntityCleaner";

    // Spawners refuse to create entities while this is false: CleanAll has emptied the world and the
    // spawners' templates are gone until the next game scene.
    static inline bool AllowEntityCreation = true;

    engine::World* manager = nullptr;
    engine::World* world = nullptr;

    // Switches creation off, destroys every entity of the default world (templates and disabled ones
    // included), drops the queued batch speeds (their batch indices restart), then calls atEnd.
    void CleanAll(const std::function<void()>& atEnd);

protected:
    // Every copy switches creation back on, the kept one and a refused copy placed in a reloaded
    // scene alike: a scene's components are all created before any spawner's first frame.
    void OnCreated() override;
};
