/*
 * Moves an agent along a list of nodes and switches the map's camera pose and per-world scenery. A
 * warp places the agent at once, while a walk is a coroutine that hands it from one node to the
 * next, calling overridable hooks and raising events as it goes. Both look nodes up through
 * GetNode, which clamps the index, and both share currentNodeIndex and CurrentStatus, the latter
 * being what refuses a second walk.
 */
#include "meta/worldmap/WMNavigation.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace WorldMap {

engine::SceneObject& WMAgent::Target() const {
    engine::SceneObject* moved = target.Get();
    return moved ? *moved : Host();
}

void WMAgent::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    Target().SetPositionAndRotation(position, rotation);
}

const engine::SceneObject& WMNode::Reference() const {
    const engine::SceneObject* reference = targetReference.Get();
    return reference ? *reference : Host();
}

glm::vec3 WMNode::GetPosition() const { return Reference().Position(); }
glm::quat WMNode::GetRotation() const { return Reference().Rotation(); }

// The base hooks finish at once, so Walk can await them whether or not a subclass has anything to
// play.
engine::Routine WMNavigation::PreTransition(int, int, WMTransition) { co_return; }
engine::Routine WMNavigation::PostTransition(int, int, WMTransition) { co_return; }

WMNode* WMNavigation::GetNode(int index) const {
    const int i = std::max(0, index);
    if (nodes.empty()) {
        engine::Log::Error("Nodes list empty or null");
        return nullptr;
    }
    if (i >= static_cast<int>(nodes.size())) {
        engine::Log::Error("Node index out of range, return last one");
        return nodes.back().Get();
    }
    return nodes[static_cast<std::size_t>(i)].Get();
}

// Only the upper end is limited: with 5 nodes, 9 becomes 4, but -2 is stored as it is and GetNode
// later reads it as the first node. An empty list gives -1 or lower.
void WMNavigation::SetCurrentNodeIndex(int value) {
    currentNodeIndex = std::min(value, static_cast<int>(nodes.size()) - 1);
}

// Without a node nothing changes and no event is raised. Listeners receive the requested index,
// not the clamped one: with 5 nodes, Warp(9) stores 4 but reports 9.
void WMNavigation::Warp(int to) {
    WMNode* node = GetNode(to);
    if (!node) return;
    SetCurrentNodeIndex(to);
    if (WMAgent* agent = navigationAgent.Get()) {
        agent->SetPositionAndRotation(node->GetPosition(), node->GetRotation());
        node->ReceiveAgent(*agent, false);
    }
    CurrentStatus = Status::Idle;
    OnWarp.Invoke(to);
}

void WMNavigation::Transition(int to, float delay) {
    if (CurrentStatus == Status::Transition) {
        engine::Log::Warning("Already in transition");
        return;
    }
    if (std::abs(to - currentNodeIndex) > 1)
        engine::Log::Warning("you are trying to transition from an index delta larger than 1");
    StartRoutine(Walk(currentNodeIndex, to, delay));
}

// Warping first makes the stored index match the start, since the walk reads its origin from
// there.
void WMNavigation::Transition(int from, int to, float delay) {
    Warp(from);
    Transition(to, delay);
}

engine::Routine WMNavigation::Walk(int from, int to, float delay) {
    OnTransitionPreStart.Invoke(from, to);
    CurrentStatus = Status::Transition;
    WMAgent* agent = navigationAgent.Get();
    if (WMNode* current = CurrentNode(); current && agent) current->ReleaseAgent(*agent);
    WMNode* start = GetNode(from);
    WMNode* end = GetNode(to);
    if (!start || !end) {
        // Nothing moved yet: the agent stays where it stood and the map can walk again.
        engine::Log::Error("One node is null cant continue transition");
        CurrentStatus = Status::Idle;
        co_return;
    }
    // Both poses are copied here, so a node that moves during the walk does not bend the path.
    const WMTransition transition{transitionDuration, start->GetPosition(), end->GetPosition(),
                                  start->GetRotation(), end->GetRotation()};
    BeforeTransition(from, to, transition);
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    co_await PreTransition(from, to, transition);
    OnTransitionStart.Invoke(from, to);
    // Progress starts at 0 and stays below 1: a 1 s walk with 0.3 s frames gives 0, 0.3, 0.6 and
    // 0.9. A duration of 0 skips the loop, and with it the division.
    for (float t = 0.0f; t < transition.duration; t += engine::Time::DeltaTime()) {
        UpdateTransition(transition, t / transition.duration);
        OnTransitionUpdate.Invoke(from, to, t / transition.duration);
        co_await engine::NextFrame{};
    }
    // Lands exactly on the end pose, whatever the frame times added up to.
    UpdateTransition(transition, 1.0f);
    co_await PostTransition(from, to, transition);
    // The index changes only now, so hooks and listeners during the walk still read the old node.
    SetCurrentNodeIndex(to);
    if (WMNode* reached = GetNode(currentNodeIndex); reached && agent) reached->ReceiveAgent(*agent, true);
    // Set before the event so that a listener can start the next walk from it.
    CurrentStatus = Status::Idle;
    OnTransitionEnd.Invoke(from, to);
}

void WMCamera::SetCamera(int index) {
    if (index < 0 || index >= static_cast<int>(cams.size()) || !cams[static_cast<std::size_t>(index)].Get()) {
        engine::Log::Warning("World map: no camera " + std::to_string(index) + "; the view stays");
        return;
    }
    activeCamera = index;
    for (std::size_t i = 0; i < cams.size(); ++i)
        if (engine::SceneObject* pose = cams[i].Get()) pose->SetActive(static_cast<int>(i) == index);
    if (engine::Camera* camera = cam.Get()) {
        const engine::SceneObject& pose = *cams[static_cast<std::size_t>(index)].Get();
        camera->Host().SetPositionAndRotation(pose.Position(), pose.Rotation());
    }
}

namespace {
engine::SceneObject* At(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get()
                                                               : nullptr;
}
void SetRenderersEnabled(engine::SceneObject& object, bool value) {
    for (engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(value);
}
}  // namespace

void WMEnvironment::ShowWorld(int index, bool value) {
    if (engine::SceneObject* world = At(worlds, index)) world->SetActive(value);
    if (engine::SceneObject* line = At(pathLines, index)) line->SetActive(value);
    // Node markers lose only their renderers; their objects stay active, unlike the territories
    // and lines above.
    if (engine::SceneObject* group = At(worldsNodes, index)) SetRenderersEnabled(*group, value);
}

}  // namespace WorldMap
