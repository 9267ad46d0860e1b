#pragma once
// The game's own map on the generic navigator: worlds of level nodes, each node with its
// territory, conquered levels in red with the activated look, a small figure that runs between
// nodes.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "meta/worldmap/WMNavigation.h"

class ScaleTween;

// A coloured prop of a territory: works on the renderer of its own object.
class WorldColoredProps : public engine::Component {
public:
    void SetColor(const glm::vec4& color, const glm::vec4& emissionColor);
    void SetMaterial(const engine::MaterialPtr& material);
};

class WardMapTerritory : public engine::Component {
public:
    std::vector<engine::Ref<WorldColoredProps>> coloredProps;  // every one below, gathered once

    void SetPropsColor(const glm::vec4& color, const glm::vec4& emissionColor);
    void SetPropsMaterials(const engine::MaterialPtr& material);

protected:
    void OnCreated() override { Gather(); }

private:
    void Gather();
    bool gathered = false;
};

// One world of the map; its nodes are the direct children's, in child order.
class WardMapWorld : public engine::Component {
public:
    int cameraTarget = 0;  // the map camera's pose that frames this world
    glm::vec4 defaultColor{1.0f}, defaultEmissionColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::MaterialPtr defaultMaterial, activatedMaterial;
    std::vector<engine::Ref<WorldMap::WMNode>> Nodes;

    void FetchNodes();

protected:
    void OnCreated() override { FetchNodes(); }
};

// The path's line from a world's nodes on to the next world's first node.
class WardMapSplines : public engine::Component {
public:
    engine::Ref<WardMapWorld> world, nextWorld;
    glm::vec3 offset{0.0f};
    std::vector<glm::vec3> positions;  // what the line is drawn through

    void RefreshLineRenderer();
};

namespace WorldMap {

class WardMapNode : public WMNode {
public:
    engine::Ref<WardMapTerritory> territory;
    engine::Ref<engine::MeshRenderer> mainRenderer;  // the node marker
    engine::MaterialPtr nodeDefaultMaterial, nodeActivatedMaterial, nodeFinalBossMaterial;
    engine::Ref<ScaleTween> activationFx;  // may be empty
    bool isFinalBossNode = false;
    // Copied from the world among the parents, on the first frame or the first use before it.
    glm::vec4 defaultColor{1.0f}, defaultEmissionColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::MaterialPtr activatedMaterial, defaultMaterial;

    void SetActivated(bool value);
    void SetActiveNode(bool value);
    void PlayActivationFx();
    void TakeWorldDefaults();

protected:
    void OnFirstFrame() override { TakeWorldDefaults(); }

private:
    bool hasDefaults = false;
};

class WardMapAgent : public WMAgent {
public:
    engine::Ref<engine::SceneObject> body;  // bobs while running
    bool running = false;                   // the "Run" state

    void Run() { running = true; }
    void Idle();

protected:
    void OnFrame() override;

private:
    float phase = 0.0f;
};

class WardMapNodesHandler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> worldsParent;
    std::vector<engine::Ref<WardMapWorld>> worlds;

    void FetchWorlds();
    // Guarded: nullptr for a world the map does not have.
    WardMapWorld* World(int index) const;
};

class WardMapNavigation : public WMNavigation {
public:
    engine::Ref<WardMapNodesHandler> nodesHandler;
    float colorAnimationDuration = 1.0f;  // seconds
    engine::AnimationCurve colorCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // Node `level` of world `world`; none (with a line) when the map has no such world or node.
    WardMapNode* GetNode(int world, int level) const;
    using WMNavigation::GetNode;

    void Initialise() override;
    void RefreshMap(const LevelProgression& profile) override;
    void BeforeTransition(int from, int to, const WMTransition& transition) override;
    engine::Routine PreTransition(int from, int to, WMTransition transition) override;
    void UpdateTransition(const WMTransition& transition, float progress) override;
};

}  // namespace WorldMap
