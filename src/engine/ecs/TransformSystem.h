#pragma once
// LocalToWorld from Position, Rotation and Scale, and for children from the parent's
// LocalToWorld times their own local matrix. An entity with none of the three and no
// Parent keeps the LocalToWorld it was given.
//
// It runs last in the simulation group: it is not in the game's order table, so the world
// runs it after the table. It first plays back the end-of-simulation commands, so that
// entities instantiated or moved by them are placed in the same frame (otherwise a new
// soldier would show for one frame at its template's pose).
#include "engine/ecs/System.h"

namespace engine {

class World;

// One pass over the world; tests and the renderer may call it directly.
void UpdateLocalToWorld(World& world);

class TransformSystem final : public SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery* query = nullptr;
    EntityQuery roots;
    EntityQuery children;
};

// Registers the system under "TransformSystem" and creates it in the default world.
void InstallTransformSystem();

}  // namespace engine
