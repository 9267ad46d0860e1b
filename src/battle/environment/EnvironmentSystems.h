#pragma once
// Trees and bendable props: a projectile entering a tree raises a physics splash where it is; every
// physics splash pushes the bendable entities in its radius away from its centre; a pushed tree is
// replaced by a falling cut tree and its entity removed.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "engine/ecs/System.h"

class TreeTriggerEventSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

class TreeTriggerSolverSystem : public engine::SystemBase {
public:
    static constexpr float kHitSplashRadius = 5.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
    std::vector<Tree> hits;  // kept: no allocation once warm
};

class PhysicSplashSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* splashes = nullptr;
    engine::EntityQuery* bendables = nullptr;
    std::vector<glm::vec3> centres;
    std::vector<PhysicSplash> values;
};

class PhysicBendSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Fall {
        engine::Entity entity;
        int treeIndex;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 force;
        glm::vec3 epicenter;
    };
    engine::EntityQuery* query = nullptr;
    std::vector<Fall> falls;
};
