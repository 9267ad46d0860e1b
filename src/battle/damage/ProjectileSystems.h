#pragma once
// What happens when a projectile meets the world: the event stage turns its collision buffer into
// flags and a hit point, the solver turns the flags into effects, splashes, the first-hit call of
// its scene-side twin and its removal; projectiles may explode by themselves when their fuse ends;
// twins that ask follow their entity.
#include <vector>

#include "battle/ecs/EntityComponents.h"
#include "engine/ecs/System.h"

class ProjectileCollisionEventSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

class ProjectileExpireSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

class ProjectileCollisionSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Solve(engine::Entity projectile);
    engine::EntityQuery* query = nullptr;
    std::vector<engine::Entity> flagged;  // kept: no allocation once warm
};

class ProjectileUpdateSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};
