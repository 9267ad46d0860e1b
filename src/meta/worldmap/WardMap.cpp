/*
 * Builds the world map's node path from the scene hierarchy and paints territories and markers to
 * match the player's progress. The handler collects worlds and each world collects its nodes;
 * Initialise then joins them into the single list that the base navigator walks, so both
 * collections must be filled before it runs. During a walk, the node being left is reset, its land
 * fades to red and takes the activated material, and only then does the agent move.
 */
#include "meta/worldmap/WardMap.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "flow/level/LevelProgression.h"
#include "presentation/widgets/TweenWidgets.h"

namespace {
const glm::vec4 kConqueredRed{1.0f, 0.0f, 0.0f, 1.0f};
}

// Colours go into the material the renderer holds at this moment, so a later SetMaterial replaces
// them.
void WorldColoredProps::SetColor(const glm::vec4& color, const glm::vec4& emissionColor) {
    engine::MeshRenderer* renderer = Host().TryGetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    engine::Material& own = renderer->MaterialInstance();
    own.SetColor("_BaseColor", color);
    own.SetColor("_EmissionColor", emissionColor);
}

void WorldColoredProps::SetMaterial(const engine::MaterialPtr& material) {
    // A renderer holds one material here, so the first is the only one replaced.
    if (engine::MeshRenderer* renderer = Host().TryGetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(material);
}

// The search runs once, even if it finds nothing, so props added under the territory afterwards
// are not picked up.
void WardMapTerritory::Gather() {
    if (gathered) return;
    gathered = true;
    coloredProps.clear();
    for (WorldColoredProps* prop : Host().GetComponentsInChildren<WorldColoredProps>(true))
        coloredProps.emplace_back(prop);
}

void WardMapTerritory::SetPropsColor(const glm::vec4& color, const glm::vec4& emissionColor) {
    Gather();
    for (const engine::Ref<WorldColoredProps>& prop : coloredProps)
        if (WorldColoredProps* p = prop.Get()) p->SetColor(color, emissionColor);
}

void WardMapTerritory::SetPropsMaterials(const engine::MaterialPtr& material) {
    Gather();
    for (const engine::Ref<WorldColoredProps>& prop : coloredProps)
        if (WorldColoredProps* p = prop.Get()) p->SetMaterial(material);
}

// The order of the direct children becomes the level order. A child without a node is skipped and
// takes up no index.
void WardMapWorld::FetchNodes() {
    Nodes.clear();
    for (engine::SceneObject* child : Host().Children())
        if (auto* node = child->TryGetComponent<WorldMap::WMNode>()) Nodes.emplace_back(node);
}

void WardMapSplines::RefreshLineRenderer() {
    positions.clear();
    if (WardMapWorld* w = world.Get())
        for (const engine::Ref<WorldMap::WMNode>& node : w->Nodes)
            if (WorldMap::WMNode* n = node.Get()) positions.push_back(n->GetPosition() + offset);
    // The next world's first node closes the gap between two paths: a world of 5 nodes gives 6
    // points.
    if (WardMapWorld* next = nextWorld.Get(); next && !next->Nodes.empty())
        if (WorldMap::WMNode* first = next->Nodes.front().Get()) positions.push_back(first->GetPosition() + offset);
}

namespace WorldMap {

// Copied once, so later changes to the world's values do not reach the node. A node with no world
// above it keeps its own values.
void WardMapNode::TakeWorldDefaults() {
    if (hasDefaults) return;
    hasDefaults = true;
    WardMapWorld* world = Host().TryGetComponentInParent<WardMapWorld>();
    if (!world) return;
    defaultColor = world->defaultColor;
    defaultEmissionColor = world->defaultEmissionColor;
    activatedMaterial = world->activatedMaterial;
    defaultMaterial = world->defaultMaterial;
}

void WardMapNode::SetActivated(bool value) {
    TakeWorldDefaults();
    if (WardMapTerritory* land = territory.Get()) {
        if (value) {
            land->SetPropsMaterials(activatedMaterial);
        } else {
            // Material first, colour second: the other way round, the new material would replace
            // the one just tinted.
            land->SetPropsMaterials(defaultMaterial);
            land->SetPropsColor(defaultColor, defaultEmissionColor);
        }
    }
    SetActiveNode(value);
}

void WardMapNode::SetActiveNode(bool value) {
    engine::MeshRenderer* marker = mainRenderer.Get();
    if (!marker) return;
    // Activation wins over the boss look, so a final boss node shows its own material only until
    // it is activated.
    const engine::MaterialPtr& material = value             ? nodeActivatedMaterial
                                          : isFinalBossNode ? nodeFinalBossMaterial
                                                            : nodeDefaultMaterial;
    marker->SetSharedMaterial(material);
}

void WardMapNode::PlayActivationFx() {
    if (ScaleTween* fx = activationFx.Get()) fx->PlayTween();
}

void WardMapAgent::Idle() {
    running = false;
    // Puts the body back on the ground, as the run may stop in the middle of a hop.
    if (engine::SceneObject* b = body.Get()) b->SetLocalPosition(glm::vec3(0.0f));
}

void WardMapAgent::OnFrame() {
    engine::SceneObject* b = body.Get();
    if (!running || !b) return;
    // A quick hop per stride: the figure has no legs to swing.
    phase += engine::Time::DeltaTime() * 12.0f;
    // The absolute sine makes each half wave a hop, from 0 up to 0.35 units and about 3.8 times a
    // second (12 / pi). Only the body's local position changes, so the hop adds to the agent's
    // movement along the path.
    b->SetLocalPosition(glm::vec3(0.0f, 0.35f * std::abs(std::sin(phase)), 0.0f));
}

void WardMapNodesHandler::FetchWorlds() {
    worlds.clear();
    engine::SceneObject* parent = worldsParent.Get();
    if (!parent) return;
    for (engine::SceneObject* child : parent->Children()) {
        // A child without the component is left out and later worlds move down: if the second of
        // three children lacks it, the third becomes world 1.
        if (auto* world = child->TryGetComponent<WardMapWorld>())
            worlds.emplace_back(world);
        else
            engine::Log::Error("no wardmapworld component on child");
    }
}

WardMapWorld* WardMapNodesHandler::World(int index) const {
    if (index < 0 || index >= static_cast<int>(worlds.size())) return nullptr;
    return worlds[static_cast<std::size_t>(index)].Get();
}

// Both indices start at 0, while the warning prints them from 1. Unlike the one-index lookup, this
// one does not clamp: an index out of range gives null, as does a node of another type.
WardMapNode* WardMapNavigation::GetNode(int world, int level) const {
    WardMapNodesHandler* handler = nodesHandler.Get();
    WardMapWorld* w = handler ? handler->World(world) : nullptr;
    if (!w || level < 0 || level >= static_cast<int>(w->Nodes.size())) {
        engine::Log::Warning("World map: no node " + std::to_string(level + 1) + " in world " +
                             std::to_string(world + 1));
        return nullptr;
    }
    return dynamic_cast<WardMapNode*>(w->Nodes[static_cast<std::size_t>(level)].Get());
}

void WardMapNavigation::Initialise() {
    transitionDuration = defaultDuration;
    WardMapNodesHandler* handler = nodesHandler.Get();
    if (!handler) return;
    nodes.clear();
    // Worlds follow one another in the flat list: if world 0 has 5 nodes, level 2 of world 1 is at
    // index 7.
    for (const engine::Ref<WardMapWorld>& world : handler->worlds)
        if (WardMapWorld* w = world.Get()) nodes.insert(nodes.end(), w->Nodes.begin(), w->Nodes.end());
}

void WardMapNavigation::RefreshMap(const LevelProgression& profile) {
    WardMapNodesHandler* handler = nodesHandler.Get();
    if (!handler) return;
    const int lastWorld = profile.LastWorld(), lastLevel = profile.LastLevel();
    for (int w = 0; w < static_cast<int>(handler->worlds.size()); ++w) {
        WardMapWorld* world = handler->World(w);
        if (!world) continue;
        // Everything before the player's last level counts as conquered. With last world 1 and
        // last level 2, all of world 0 and levels 0 and 1 of world 1 are activated; level 2 and
        // beyond get the default look.
        for (int l = 0; l < static_cast<int>(world->Nodes.size()); ++l)
            if (auto* node = dynamic_cast<WardMapNode*>(world->Nodes[static_cast<std::size_t>(l)].Get()))
                node->SetActivated(w < lastWorld || (w == lastWorld && l < lastLevel));
    }
}

// Runs before the walk's delay, so the land already shows its default look while the agent waits.
// The qualified call picks the lookup over the whole path, not the one by world and level.
void WardMapNavigation::BeforeTransition(int from, int, const WMTransition&) {
    if (auto* node = dynamic_cast<WardMapNode*>(WMNavigation::GetNode(from))) node->SetActivated(false);
}

engine::Routine WardMapNavigation::PreTransition(int from, int, WMTransition) {
    // Held as a reference and read again after each wait, because the node may be gone by the next
    // frame.
    engine::Ref<WardMapNode> node = dynamic_cast<WardMapNode*>(WMNavigation::GetNode(from));
    if (!node.Get()) co_return;
    node.Get()->TakeWorldDefaults();
    const glm::vec4 start = node.Get()->defaultColor;
    if (WardMapTerritory* land = node.Get()->territory.Get()) land->SetPropsMaterials(node.Get()->defaultMaterial);
    for (float t = 0.0f; t < colorAnimationDuration; t += engine::Time::DeltaTime()) {
        // The same blend serves as base and emission colour, so the land also glows redder as the
        // curve rises.
        const glm::vec4 c = glm::mix(start, kConqueredRed, colorCurve.Evaluate(t / colorAnimationDuration));
        if (WardMapNode* n = node.Get())
            if (WardMapTerritory* land = n->territory.Get()) land->SetPropsColor(c, c);
        co_await engine::NextFrame{};
    }
    WardMapNode* n = node.Get();
    if (!n) co_return;
    // Ends the fade whatever value the curve last gave, and also covers a duration of 0, where the
    // loop never runs.
    if (WardMapTerritory* land = n->territory.Get()) land->SetPropsMaterials(n->activatedMaterial);
    n->SetActiveNode(true);
    n->PlayActivationFx();
}

void WardMapNavigation::UpdateTransition(const WMTransition& transition, float progress) {
    WMAgent* agent = navigationAgent.Get();
    if (!agent) return;
    const glm::vec3 at = glm::mix(transition.startPos, transition.endPos, progress);
    const glm::vec3 along = transition.endPos - transition.startPos;
    // The agent faces its direction of travel; the nodes' own rotations are not used. Nodes closer
    // than about 0.0001 units give no usable direction, and normalising a zero vector would yield
    // invalid numbers, so the agent then keeps its rotation.
    const glm::quat facing = glm::dot(along, along) > 1e-8f
                                 ? glm::quatLookAtLH(glm::normalize(along), glm::vec3(0.0f, 1.0f, 0.0f))
                                 : agent->Target().Rotation();
    agent->SetPositionAndRotation(at, facing);
}

}  // namespace WorldMap
