/*
 * Turns a world list and an authored layout into a ready scene tree and returns its
 * WorldMapManager. World colours and layout come first; then each world's spline is sampled by arc
 * length, cut into equal stretches, and given a node and a land strip per stretch. Paths follow in
 * a second pass, since they need the fetched nodes of two neighbouring worlds, and the camera
 * poses are last, since they frame node positions. Geometry is in coordinates relative to
 * kMapOrigin, while camera poses use world positions. The layer is set once the tree is complete.
 */
#include "content/WorldMapScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"
#include "meta/worldmap/WardMap.h"
#include "meta/worldmap/WorldMapLayout.h"
#include "presentation/widgets/TweenWidgets.h"

namespace content {
namespace {

using engine::SceneObject;
using namespace WorldMap;

// Far to the side: the battle camera's far plane stops well before it.
const glm::vec3 kMapOrigin(2000.0f, 0.0f, 0.0f);

// A fixed look whatever the game's seed.
float Hash(int i, int salt) {
    // The fraction left after floor lies between 0 and 1 and depends on nothing but i and salt, so
    // rebuilding the map gives the same shapes.
    const float x = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return x - std::floor(x);
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 do no more than shape the tangents.
// Consecutive segments therefore meet at their shared control point without a gap.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The spline through its points, sampled densely, with the running length at every sample.
struct Polyline {
    // Parallel arrays: length[i] is the distance travelled from points[0] to points[i]. It never
    // decreases, which the binary search in At relies on.
    std::vector<glm::vec3> points;
    std::vector<float> length;

    // Needs at least one control point, because control.back() is read without a check;
    // BuildWorldMap passes two or more. Every segment adds 24 samples and the final control point
    // is added once, so 5 control points give 4 * 24 + 1 = 97 samples.
    explicit Polyline(const std::vector<glm::vec3>& control) {
        const int n = static_cast<int>(control.size());
        for (int i = 0; i + 1 < n; ++i) {
            // The first and last segments lack an outer neighbour, so the end point itself stands
            // in for it.
            const glm::vec3& p0 = control[static_cast<std::size_t>(std::max(0, i - 1))];
            const glm::vec3& p3 = control[static_cast<std::size_t>(std::min(n - 1, i + 2))];
            for (int s = 0; s < 24; ++s)
                points.push_back(CatmullRom(p0, control[static_cast<std::size_t>(i)],
                                            control[static_cast<std::size_t>(i + 1)], p3, s / 24.0f));
        }
        // Each segment stops at t = 23/24, so the end of the last one has to be added by hand.
        points.push_back(control.back());
        length.push_back(0.0f);
        for (std::size_t i = 1; i < points.size(); ++i)
            length.push_back(length.back() + glm::distance(points[i - 1], points[i]));
    }
    float Total() const { return length.back(); }
    // Maps a distance to a position, which keeps spacing even although the raw samples are not
    // evenly spaced. With lengths 0, 2, 5 and s = 3, the search lands on index 2 and the result is
    // a third of the way from points[1] to points[2]. Distances outside the line are clamped to
    // its ends.
    glm::vec3 At(float s) const {
        s = std::clamp(s, 0.0f, Total());
        const auto it = std::lower_bound(length.begin(), length.end(), s);
        // At s = 0 the search returns index 0; raising it to 1 keeps i - 1 valid.
        const std::size_t i = std::max<std::size_t>(1, static_cast<std::size_t>(it - length.begin()));
        if (i >= points.size()) return points.back();
        // Repeated control points can give two samples at the same length; the test on span avoids
        // dividing by zero.
        const float span = length[i] - length[i - 1];
        return glm::mix(points[i - 1], points[i], span > 0.0f ? (s - length[i - 1]) / span : 0.0f);
    }
};

// Horizontal unit vector at right angles to the direction of travel: along +z gives -x. Height is
// dropped, so slopes do not narrow a strip. A direction with almost no horizontal part falls back
// to +x instead of dividing by nearly zero.
glm::vec3 Side(const glm::vec3& along) {
    const glm::vec3 flat(along.x, 0.0f, along.z);
    const float len = glm::length(flat);
    return len > 1e-6f ? glm::vec3(-flat.z, 0.0f, flat.x) / len : glm::vec3(1, 0, 0);
}

// A flat strip along the path from s0 to s1, its half-width wobbling so neighbours look like
// provinces rather than tiles. Lies at height y.
// Heights above the ground plane: territories step up node by node, the path lies above them all.
constexpr float kTerritoryRise = 0.015f;
constexpr float kPathHeight = 0.2f;

// Builds 11 cross rows of two vertices, joined by 20 triangles. The row's position comes from the
// line, but its height is replaced by y, so the strip stays flat even if the spline rises.
engine::MeshData Strip(const Polyline& line, float s0, float s1, float halfWidth, float y, int seed) {
    engine::MeshData mesh;
    mesh.name = "WorldMapStrip";
    const int steps = 10;
    for (int k = 0; k <= steps; ++k) {
        const float s = s0 + (s1 - s0) * static_cast<float>(k) / steps;
        const glm::vec3 p = line.At(s);
        // The direction is measured over half a unit to either side. At the ends of the line At
        // clamps one of the two samples, leaving a one-sided but still usable direction.
        const glm::vec3 side = Side(line.At(s + 0.5f) - line.At(s - 0.5f));
        // The factor runs from 0.8 to 1.15 and is shared by both edges of a row. Multiplying the
        // seed by 31 keeps the 11 rows of one strip from reusing the hash inputs of the next. A
        // negative seed gives straight edges.
        const float wobble = seed < 0 ? 1.0f : 0.8f + 0.35f * Hash(seed * 31 + k, 7);
        for (float sign : {-1.0f, 1.0f}) {
            engine::Vertex v;
            v.position = glm::vec3(p.x, y, p.z) + side * (sign * halfWidth * wobble);
            v.colour = glm::vec4(1.0f);
            mesh.vertices.push_back(v);
        }
    }
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(steps); ++k) {
        // Vertices come in pairs, with the -side edge even and the +side edge odd. Row 0 thus uses
        // a, b, c, d = 0, 1, 2, 3 and row 1 uses 2, 3, 4, 5.
        const std::uint32_t a = 2 * k, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});  // up-facing, as the primitives
    }
    return mesh;
}

// A ribbon through points (the path between nodes).
engine::MeshData Ribbon(const std::vector<glm::vec3>& points, float halfWidth, float y) {
    // Same vertex pairing as Strip, but with a constant width and one row per given point, so
    // bends are as smooth as the input.
    engine::MeshData mesh;
    mesh.name = "WorldMapPath";
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Inner points take their direction from both neighbours, which splits the angle at a
        // corner; the first and last use themselves in place of the missing one.
        const glm::vec3 prev = points[i == 0 ? 0 : i - 1], next = points[std::min(points.size() - 1, i + 1)];
        const glm::vec3 side = Side(next - prev);
        for (float sign : {-1.0f, 1.0f}) {
            engine::Vertex v;
            v.position = glm::vec3(points[i].x, y, points[i].z) + side * (sign * halfWidth);
            mesh.vertices.push_back(v);
        }
    }
    // Written as k + 1 < size because size - 1 would wrap around for an empty list.
    for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(points.size()); ++k) {
        const std::uint32_t a = 2 * k, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});  // up-facing, as the primitives
    }
    return mesh;
}

// Reaches only the objects that exist at the time of the call, so it has to run after the whole
// tree is built.
void SetLayerBelow(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) SetLayerBelow(*child, layer);
}

SceneObject& Prop(SceneObject& parent, const char* name, engine::MeshId mesh, const engine::MaterialPtr& material) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.AddComponent<engine::MeshRenderer>(mesh, material);
    return object;
}

glm::vec4 Colour(const CorvaneTools::Core::ColorRGBA& c) { return {c.r, c.g, c.b, 1.0f}; }

// What the map needs from the world list: one colour per world.
std::vector<glm::vec4> WorldColours(const std::string& worldList) {
    // Entry w belongs to world w. A world that fails to load still adds a grey entry, otherwise
    // later worlds would take the wrong colour. A list that fails to load gives an empty result.
    std::vector<glm::vec4> colours;
    CorvaneTools::Core::AssetLoadingList* list = CorvaneTools::Core::LoadAssetLoadingList(worldList);
    const int count = list ? list->AssetCount() : 0;
    for (int w = 0; w < count; ++w) {
        const WorldData* world = list->GetAsset<WorldData>(w, false, false);
        colours.push_back(world ? Colour(world->mainEnemyColor) : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    }
    return colours;
}

// When the layout is missing: the worlds one after another up the map, zig-zagging.
WorldMapLayout DefaultLayout(int worlds) {
    WorldMapLayout layout;
    for (int w = 0; w < worlds; ++w) {
        WorldMapLayoutWorld world;
        // Pose 0 shows the whole map, so the pose for world index w is number w + 1, in the order
        // BuildWorldMap adds them.
        world.cameraTarget = w + 1;
        // Odd worlds mirror the zig-zag. World 0 runs from x = -14, z = 0 to x = -14, z = 84, and
        // world 1 starts at x = 14, z = 100, leaving 16 units between them along z.
        const float flip = w % 2 ? -1.0f : 1.0f;
        for (int i = 0; i < 5; ++i)
            world.spline.emplace_back(flip * (i % 2 ? 14.0f : -14.0f), 0.0f, w * 100.0f + i * 21.0f);
        layout.worlds.push_back(world);
    }
    return layout;
}

struct MapMeshes {
    engine::MeshId marker, bossMarker, body, head, sea;
};

// Shared meshes, added again when the generation of RenderAssets changes, because ids from an
// earlier generation are not reused. Fetch them through this function rather than keeping the ids
// across builds.
const MapMeshes& Meshes() {
    static MapMeshes meshes;
    static std::uint64_t generation = ~0ull;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (generation != assets.Generation()) {
        generation = assets.Generation();
        meshes.marker = assets.AddMesh(engine::MakeCylinder(1.5f, 0.6f, 16));
        meshes.bossMarker = assets.AddMesh(engine::MakeCone(2.2f, 0.9f, 2.4f, 10));
        meshes.body = assets.AddMesh(engine::MakeCapsule(0.55f, 2.0f, 10, 3));
        meshes.head = assets.AddMesh(engine::MakeSphere(0.5f, 12, 8));
        meshes.sea = assets.AddMesh(engine::MakePlane({900.0f, 900.0f}, 1));
    }
    return meshes;
}

}  // namespace

WorldMapManager& BuildWorldMap(const std::string& worldList, const std::string& layoutPath) {
    const std::vector<glm::vec4> colours = WorldColours(worldList);
    const WorldMapLayout* authored = engine::Resources::Default().Load<WorldMapLayout>(layoutPath);
    // A copy, so the clamp below does not alter the loaded asset. The layout, not the world list,
    // decides how many worlds are built.
    WorldMapLayout layout = authored ? *authored : DefaultLayout(static_cast<int>(colours.size()));
    if (authored && layout.worlds.size() < colours.size())
        engine::Log::Warning("World map: " + layoutPath + " draws " + std::to_string(layout.worlds.size()) +
                             " worlds for the " + std::to_string(colours.size()) + " of " + worldList +
                             "; the others are not on the map");
    // At least 1 keeps the division by the node count valid; at most 64 matches the 64 seeds
    // reserved per world further down.
    layout.nodesPerWorld = std::clamp(layout.nodesPerWorld, 1, 64);
    const MapMeshes& meshes = Meshes();
    engine::RenderAssets& assets = engine::RenderAssets::Main();

    SceneObject& root = SceneObject::Create("WorldMap");
    auto& manager = root.AddComponent<WorldMapManager>();
    auto& navigation = root.AddComponent<WardMapNavigation>();
    auto& handler = root.AddComponent<WardMapNodesHandler>();
    navigation.nodesHandler = handler;
    manager.navigation = navigation;

    SceneObject& scenery = SceneObject::Create("Environment", root);
    // Everything under the scenery can now use local positions around zero; the spline points are
    // used directly as such.
    scenery.SetPosition(kMapOrigin);
    auto& environment = scenery.AddComponent<WMEnvironment>();
    manager.environment = environment;
    SceneObject& sea = Prop(scenery, "Sea", meshes.sea, engine::MakeMaterial("MapSea", engine::MaterialShader::Lit,
                                                                           {0.30f, 0.55f, 0.72f, 1.0f}));
    sea.SetLocalPosition({0.0f, -0.2f, 120.0f});
    SceneObject& worldsParent = SceneObject::Create("Worlds", scenery);
    handler.worldsParent = worldsParent;
    SceneObject& paths = SceneObject::Create("Paths", scenery);

    const auto markerDefault = engine::MakeMaterial("MapNode", engine::MaterialShader::Lit, {0.92f, 0.92f, 0.88f, 1});
    const auto markerActive = engine::MakeMaterial("MapNodeActive", engine::MaterialShader::Lit, {1.0f, 0.78f, 0.1f, 1});
    const auto markerBoss = engine::MakeMaterial("MapNodeBoss", engine::MaterialShader::Lit, {0.18f, 0.12f, 0.2f, 1});
    const auto pathMaterial = engine::MakeMaterial("MapPath", engine::MaterialShader::Unlit, {0.98f, 0.94f, 0.80f, 1});
    // The conquered look: deep red, a touch brighter than the lit land around it.
    const auto conquered = engine::MakeMaterial("MapConquered", engine::MaterialShader::Lit, {0.86f, 0.08f, 0.08f, 1});
    conquered->SetColor("_EmissionColor", {0.3f, 0.0f, 0.0f, 1.0f});

    std::vector<WardMapWorld*> worlds;
    for (std::size_t w = 0; w < layout.worlds.size(); ++w) {
        WorldMapLayoutWorld spec = layout.worlds[w];
        if (spec.spline.size() < 2) {
            engine::Log::Warning("World map: " + layoutPath + ": world " + std::to_string(w + 1) +
                                 " has fewer than two spline points; laid out by default");
            // The last world of a default layout of w + 1 worlds is the one at index w, so the
            // replacement lands in that world's own slot: index 2 starts at z = 200. Its authored
            // camera target is kept.
            spec.spline = DefaultLayout(static_cast<int>(w) + 1).worlds.back().spline;
        }
        std::vector<glm::vec3> control(spec.spline.begin(), spec.spline.end());
        const Polyline line(control);
        // Land in the world's colour, lightened so the conquered red stands out on every world.
        const glm::vec4 base = w < colours.size() ? colours[w] : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
        // Mixes in 35 percent white: a channel of 0.4 becomes 0.4 * 0.65 + 0.35 = 0.61.
        const glm::vec4 land = glm::mix(base, glm::vec4(1.0f), 0.35f);

        const std::string worldName = "World" + std::string(w < 9 ? "0" : "") + std::to_string(w + 1);
        const engine::MaterialPtr landMaterial =
            engine::MakeMaterial(worldName + "Land", engine::MaterialShader::Lit, land);
        landMaterial->SetColor("_BaseColor", land);
        SceneObject& worldObject = SceneObject::Create(worldName, worldsParent);
        const int n = layout.nodesPerWorld;
        // The line is shared out equally by length. With a total of 100 and 5 nodes the step is
        // 20: nodes stand at 10, 30, 50, 70 and 90, and the strips cover 0 to 20, 20 to 40 and so
        // on, so a node sits midway along its strip.
        const float step = line.Total() / static_cast<float>(n);
        for (int l = 0; l < n; ++l) {
            SceneObject& nodeObject = SceneObject::Create("Node" + std::to_string(l + 1), worldObject);
            const float s = step * (static_cast<float>(l) + 0.5f);
            nodeObject.SetLocalPosition(line.At(s));
            auto& node = nodeObject.AddComponent<WardMapNode>();
            // The last node along the path is the boss; with one node per world, that node is it.
            node.isFinalBossNode = l == n - 1;
            node.nodeDefaultMaterial = markerDefault;
            node.nodeActivatedMaterial = markerActive;
            node.nodeFinalBossMaterial = markerBoss;

            // A child of the world and not of the node: the strip's vertices are already in map
            // coordinates, and the node's offset would shift them a second time.
            SceneObject& territoryObject = SceneObject::Create("Territory", worldObject);
            auto& territory = territoryObject.AddComponent<WardMapTerritory>();
            // Unique across the map because l stays below 64: world 1, node 0 gets 64, just after
            // world 0's highest possible 63.
            const int seed = static_cast<int>(w) * 64 + l;
            SceneObject& landObject =
                Prop(territoryObject, "Land",
                     // Each strip a hair above the one before: where neighbours overlap at a bend the
                     // later one shows, instead of the two flickering through each other.
                     assets.AddMesh(Strip(line, step * l, step * (l + 1), layout.territoryWidth * 0.5f,
                                          kTerritoryRise * static_cast<float>(l), seed)),
                     landMaterial);
            landObject.AddComponent<WorldColoredProps>();
            node.territory = territory;

            SceneObject& marker =
                Prop(nodeObject, "Marker", node.isFinalBossNode ? meshes.bossMarker : meshes.marker, markerDefault);
            marker.SetLocalPosition({0.0f, node.isFinalBossNode ? 1.2f : 0.3f, 0.0f});
            node.mainRenderer = marker.GetComponent<engine::MeshRenderer>();
            // The tween sits on the marker, so scaling it leaves the node object itself alone.
            auto& pop = marker.AddComponent<ScaleTween>();
            pop.from = 1.0f;
            pop.to = 1.5f;
            pop.duration = 0.2f;
            pop.loop = 2;
            pop.forceFromScaleOnEnable = false;
            node.activationFx = pop;
        }
        // Territories are not nodes: keep the nodes first among the children, in path order.
        for (int l = 0; l < n; ++l)
            if (SceneObject* node = worldObject.FindChild("Node" + std::to_string(l + 1))) node->SetSiblingIndex(l);
        auto& world = worldObject.AddComponent<WardMapWorld>();
        world.cameraTarget = spec.cameraTarget;
        world.defaultColor = land;
        world.defaultEmissionColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        world.defaultMaterial = landMaterial;
        world.activatedMaterial = conquered;
        // Has to come after the reordering above; the paths and the camera bounds below read the
        // resulting Nodes.
        world.FetchNodes();
        worlds.push_back(&world);
        environment.worlds.emplace_back(worldObject);
        environment.worldsNodes.emplace_back(worldObject);
    }
    // Called once all worlds hang under worldsParent.
    handler.FetchWorlds();

    // The path: each world's nodes on to the next world's first node.
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        SceneObject& pathObject = SceneObject::Create("Path" + std::to_string(w + 1), paths);
        auto& spline = pathObject.AddComponent<WardMapSplines>();
        spline.world = *worlds[w];
        // The last world has no successor, so its nextWorld stays unset.
        if (w + 1 < worlds.size()) spline.nextWorld = *worlds[w + 1];
        // Needs world and nextWorld to be set first; the positions read below are its result.
        spline.RefreshLineRenderer();
        std::vector<glm::vec3> local;
        // The positions are in world space, but the path object sits under the scenery. Without
        // the subtraction the origin would count twice: x = 2014 must become 14.
        for (const glm::vec3& p : spline.positions) local.push_back(p - kMapOrigin);
        // A single point gives no triangles. The path object is still registered below, so
        // pathLines keeps one entry per world.
        if (local.size() >= 2)
            pathObject.AddComponent<engine::MeshRenderer>(assets.AddMesh(Ribbon(local, 0.7f, kPathHeight)),
                                                          pathMaterial);
        environment.pathLines.emplace_back(pathObject);
    }

    // The figure: a capsule body and a head, hopping while it runs.
    SceneObject& agentObject = SceneObject::Create("Agent", scenery);
    auto& agent = agentObject.AddComponent<WardMapAgent>();
    SceneObject& body = SceneObject::Create("Body", agentObject);
    const auto agentMaterial = engine::MakeMaterial("MapAgent", engine::MaterialShader::Lit, {0.15f, 0.35f, 0.95f, 1});
    Prop(body, "Torso", meshes.body, agentMaterial).SetLocalPosition({0.0f, 1.3f, 0.0f});
    Prop(body, "Head", meshes.head, agentMaterial).SetLocalPosition({0.0f, 2.75f, 0.0f});
    // Scaling the parent also doubles the offsets of its parts: the torso ends up 2.6 and the head
    // 5.5 above the agent's position.
    body.SetLocalScale(glm::vec3(2.0f));
    agent.body = body;
    navigation.navigationAgent = agent;
    manager.agent = agent;

    // The camera and its poses: the whole map first, then one framing each world.
    SceneObject& cameraObject = SceneObject::Create("WMCamera", root);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.depth = 10.0f;  // above the battle camera while both are on
    camera.view.fieldOfView = 60.0f;
    camera.view.nearClip = 1.0f;
    camera.view.farClip = 900.0f;
    camera.view.clear = engine::CameraClear::SolidColor;
    camera.view.clearColor = {0.30f, 0.55f, 0.72f, 1.0f};
    camera.SetCullingMask(1u << kWorldMapLayer);
    auto& wmCamera = cameraObject.AddComponent<WMCamera>();
    wmCamera.cam = camera;
    manager.camera = wmCamera;
    SceneObject& poses = SceneObject::Create("CameraPoses", root);
    // Puts the camera above and behind the centre, on the -z side, looking down at it. A reach of
    // 100 means 90 up and 55 back, about 105 away. The order of calls fixes the index in cams.
    auto addPose = [&](const char* name, const glm::vec3& centre, float reach) {
        SceneObject& pose = SceneObject::Create(name, poses);
        pose.SetPosition(centre + glm::vec3(0.0f, reach * 0.9f, -reach * 0.55f));
        pose.LookAt(centre);
        wmCamera.cams.emplace_back(pose);
    };
    // Starts inside out, so the first node sets both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (WardMapWorld* world : worlds)
        for (const auto& node : world->Nodes)
            if (WMNode* n = node.Get()) lo = glm::min(lo, n->GetPosition()), hi = glm::max(hi, n->GetPosition());
    // With no nodes the inside-out corners would remain and the pose would miss the map's origin.
    if (worlds.empty()) lo = hi = kMapOrigin;
    // The reach follows the map's depth but never drops below 60: nodes spanning 200 along z give
    // 180, while a span of 50 would give 45 and is raised.
    addPose("World", (lo + hi) * 0.5f, std::max(60.0f, (hi.z - lo.z) * 0.9f));
    static const char* kNames[] = {"Cam01", "Cam02", "Cam03", "Cam04", "Cam05", "Cam06", "Cam07"};
    // Bounded by the seven names above; worlds past the seventh get no pose of their own.
    for (std::size_t w = 0; w < worlds.size() && w < 7; ++w) {
        glm::vec3 a(1e9f), b(-1e9f);
        for (const auto& node : worlds[w]->Nodes)
            if (WMNode* n = node.Get()) a = glm::min(a, n->GetPosition()), b = glm::max(b, n->GetPosition());
        // Aiming 14 units short of the world's middle moves the whole view towards -z, so the
        // world sits higher in the picture.
        addPose(kNames[w], (a + b) * 0.5f - glm::vec3(0.0f, 0.0f, 14.0f), 95.0f);
    }
    // Kept last: an object added to the tree after this call would not be on the map layer, and
    // the map camera would not draw it.
    SetLayerBelow(root, kWorldMapLayer);
    return manager;
}

}  // namespace content
