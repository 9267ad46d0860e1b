#pragma once
// The generic node-path navigator of the world map: nodes in path order, an agent that warps to
// a node or walks from one to the next, the map's camera poses and its scenery by world.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

class LevelProgression;

namespace WorldMap {

// One walk between two nodes.
struct WMTransition {
    float duration = 1.0f;
    glm::vec3 startPos{0.0f}, endPos{0.0f};
    glm::quat startRot{1, 0, 0, 0}, endRot{1, 0, 0, 0};
};

class WMAgent : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;  // what moves; the host when unset

    virtual void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    engine::SceneObject& Target() const;
};

class WMNode : public engine::Component {
public:
    engine::Ref<engine::SceneObject> targetReference;  // the node's pose; the host when unset

    virtual glm::vec3 GetPosition() const;
    virtual glm::quat GetRotation() const;
    // firstTime: false on a warp, true at the end of a walk.
    virtual void ReceiveAgent(WMAgent& /*agent*/, bool /*firstTime*/) {}
    virtual void ReleaseAgent(WMAgent& /*agent*/) {}

private:
    const engine::SceneObject& Reference() const;
};

class WMNavigation : public engine::Component {
public:
    enum class Status { Idle = 0, Transition = 1 };

    engine::Ref<WMAgent> navigationAgent;
    std::vector<engine::Ref<WMNode>> nodes;  // path order
    float defaultDuration = 1.0f;            // seconds
    float transitionDuration = 1.0f;         // seconds; Initialise sets it to defaultDuration
    int currentNodeIndex = 0;

    engine::Event<int> OnWarp;
    engine::Event<int, int> OnTransitionPreStart, OnTransitionStart, OnTransitionEnd;
    engine::Event<int, int, float> OnTransitionUpdate;
    Status CurrentStatus = Status::Idle;

    virtual void Initialise() { transitionDuration = defaultDuration; }
    virtual void BeforeTransition(int /*from*/, int /*to*/, const WMTransition& /*transition*/) {}
    virtual engine::Routine PreTransition(int from, int to, WMTransition transition);
    virtual engine::Routine PostTransition(int from, int to, WMTransition transition);
    virtual void UpdateTransition(const WMTransition& /*transition*/, float /*progress*/) {}
    virtual void RefreshMap(const LevelProgression& /*profile*/) {}

    void Warp(int to);
    // Refused while a walk runs; a walk of more than one node is allowed with a line.
    void Transition(int to, float delay);
    void Transition(int from, int to, float delay);
    // Below 0: the first node; past the end: the last one (with a line); none when the list is empty.
    WMNode* GetNode(int index) const;
    int GetDeltaFromCurrent(int to) const { return to - currentNodeIndex; }
    WMNode* CurrentNode() const { return GetNode(currentNodeIndex); }
    int CurrentNodeIndex() const { return currentNodeIndex; }
    void SetCurrentNodeIndex(int value);  // keeps the smaller of the value and count - 1
    WMAgent* NavigationaAgent() const { return navigationAgent.Get(); }
    const std::vector<engine::Ref<WMNode>>& Nodes() const { return nodes; }

private:
    engine::Routine Walk(int from, int to, float delay);
};

// The map's camera: one render camera placed at one of its authored poses.
class WMCamera : public engine::Component {
public:
    enum class VCType { World = 0, Cam01, Cam02, Cam03, Cam04, Cam05, Cam06, Cam07 };

    engine::Ref<engine::Camera> cam;
    // The poses by VCType. The virtual-camera brain follows the one live camera of the whole
    // scene, the player's included, so the map keeps its poses to itself and cuts between them.
    std::vector<engine::Ref<engine::SceneObject>> cams;
    int activeCamera = -1;

    engine::Camera* Cam() const { return cam.Get(); }
    void SetCamera(int index);  // an index without a pose keeps the current one, with a line
    void SetActive(bool value) { Host().SetActive(value); }
};

// The root of the map's scenery: per world its territories, its path line and its node markers.
class WMEnvironment : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> worlds, pathLines, worldsNodes;

    void SetActive(bool value) { Host().SetActive(value); }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void ShowWorld(int index, bool value);
    const std::vector<engine::Ref<engine::SceneObject>>& Worlds() const { return worlds; }
};

}  // namespace WorldMap
