/*
 * Lays out the scenery of the battlefield: sky, fog and light, the ground, mountains, woods, the
 * defenders' mound with its fort and wall, and on request the player's camera with its weapon.
 * Meshes and material are cached and shared by the props, while the objects are created anew for
 * each scene. Positions and sizes come from a fixed hash, so two builds give the same field. The
 * names Battlefield and Tree matter beyond this code, because the battle's tree bodies are found
 * by them.
 */
#include "content/BattlefieldDressing.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderBridge.h"

namespace content {
namespace {

using engine::MakeMaterial;
using engine::MeshId;
using engine::RenderAssets;
using engine::SceneObject;

SceneObject& AddProp(SceneObject& parent, const char* name, MeshId mesh, const engine::MaterialPtr& material,
                     const glm::vec3& at, const glm::vec4& tint = glm::vec4(1.0f)) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.SetPosition(at);
    engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>(mesh, material);
    renderer.color = tint;
    return object;
}

// A fixed layout: the dressing must look the same in every run, whatever the game's seed.
float Hash(int i, int salt) {
    const float x =
        std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return x - std::floor(x);
}

// Made once: the game scene is built again on every load.
struct Art {
    std::uint64_t generation = ~0ull;
    MeshId ground, mountain, tree, fort, wall, weapon, mound;
    engine::MaterialPtr lit;
};

const Art& DressingArt() {
    static Art art;
    RenderAssets& assets = RenderAssets::Main();
    // A render reset invalidates the mesh ids, so the set is registered again when the generation
    // changes. The tree height of 6 is repeated as kTreeHeight in the battle's tree bodies.
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.ground = assets.AddMesh(engine::MakeGroundMesh({260.0f, 300.0f}, 8));
        art.mountain = assets.AddMesh(engine::MakeMountainMesh(40.0f, 45.0f));
        art.tree = assets.AddMesh(engine::MakeTreeMesh(6.0f));
        art.fort = assets.AddMesh(engine::MakeFortifiedPositionMesh());
        art.wall = assets.AddMesh(engine::MakeProtectedZoneWallMesh(34.0f));
        art.weapon = assets.AddMesh(engine::MakeWeaponMesh());
        art.mound = assets.AddMesh(engine::MakeCone(11.0f, 6.5f, kMoundHeight, 10));
        art.lit = MakeMaterial("Dressing");
    }
    return art;
}

}  // namespace

// The camera object must already stand at its place, because the aim is worked out from its
// current position.
engine::Camera& AddPlayerView(SceneObject& cameraObject) {
    cameraObject.SetTag("MainCamera");
    cameraObject.LookAt(kPlayerLookAt);
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.view.fieldOfView = 60.0f;
    camera.view.nearClip = 0.1f;
    camera.view.farClip = 600.0f;
    camera.view.clear = engine::CameraClear::Sky;
    // The weapon rides with the view: below and right of the eye, pointing where it looks.
    SceneObject& weapon = SceneObject::Create("Weapon", cameraObject);
    weapon.SetLocalPosition({0.09f, -0.2f, 0.55f});
    weapon.SetLocalScale(glm::vec3(0.5f));
    weapon.AddComponent<engine::MeshRenderer>(DressingArt().weapon, DressingArt().lit);
    return camera;
}

engine::MeshId TreeMesh() {
    return DressingArt().tree;
}

const engine::MaterialPtr& DressingMaterial() {
    return DressingArt().lit;
}

BattlefieldDressing BuildBattlefieldDressing(DressingOptions options) {
    engine::RenderSettings& look = engine::RenderEnvironment::Settings();
    look.sky.topColor = {0.28f, 0.48f, 0.80f, 1.0f};
    look.sky.horizonColor = {0.80f, 0.86f, 0.93f, 1.0f};
    // The fog takes the horizon's colour, so distant ground and mountains melt into the sky
    // between 70 and 260 m instead of ending at an edge.
    look.fog = {engine::FogMode::Linear, look.sky.horizonColor, 70.0f, 260.0f, 0.01f};
    look.light.direction = {-0.35f, -1.0f, 0.45f};

    const Art& art = DressingArt();
    const MeshId ground = art.ground, mountain = art.mountain, tree = art.tree, fort = art.fort,
                 wallMesh = art.wall, moundMesh = art.mound;
    const engine::MaterialPtr& lit = art.lit;
    const glm::vec4 defender(0.20f, 0.35f, 0.85f, 1.0f);

    BattlefieldDressing d;
    SceneObject& root = SceneObject::Create("Battlefield");
    d.root = root;
    AddProp(root, "Ground", ground, lit, {0.0f, 0.0f, 110.0f});
    for (int i = 0; i < 7; ++i) {  // a ring of mountains behind the spawn side and along the flanks
        // Seven steps spread evenly from -70 to 70 degrees, about 23.3 apart. The middle one, i =
        // 3, stands straight ahead at z = 230; the first is at about x = -179, z = 118.
        const float angle = glm::radians(-70.0f + 140.0f * static_cast<float>(i) / 6.0f);
        const glm::vec3 at(std::sin(angle) * 190.0f, 0.0f, 60.0f + std::cos(angle) * 170.0f);
        SceneObject& m = AddProp(root, "Mountain", mountain, lit, at);
        m.SetLocalScale(glm::vec3(0.8f + 0.5f * Hash(i, 1)));
    }
    for (int i = 0; i < 40; ++i) {  // woods on both flanks, out of the marching lanes
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Even numbers go left and odd ones right, between 28 and 68 m from the centre line and
        // from z = 5 to 185, so the middle stays free.
        const glm::vec3 at(side * (28.0f + 40.0f * Hash(i, 2)), 0.0f, 5.0f + 180.0f * Hash(i, 3));
        SceneObject& t = AddProp(root, "Tree", tree, lit, at);
        // Scales run from 0.7 to 1.3, giving trees of 4.2 to 7.8 m. Keep the scale even on the
        // three axes: the hit boxes take their width from the height factor.
        t.SetLocalScale(glm::vec3(0.7f + 0.6f * Hash(i, 4)));
        t.SetLocalRotation(glm::angleAxis(glm::radians(360.0f * Hash(i, 5)), glm::vec3(0, 1, 0)));
    }
    // Raised by half its height so that the base rests on the ground and the top meets the fort,
    // which is placed at kMoundHeight.
    SceneObject& mound = AddProp(root, "Mound", moundMesh, lit, {0.0f, kMoundHeight * 0.5f, 0.0f},
                                 glm::vec4(0.45f, 0.40f, 0.30f, 1.0f));
    // The colour goes on the mound's own material instance, since the lit material is shared with
    // the other props and would tint them too.
    mound.GetComponent<engine::MeshRenderer>().MaterialInstance().SetColor("_Color",
                                                                           {0.45f, 0.40f, 0.30f, 1.0f});
    d.fortifiedPosition = AddProp(root, "FortifiedPosition", fort, lit, {0.0f, kMoundHeight, 0.0f}, defender);
    d.wall = AddProp(root, "ProtectedZoneWall", wallMesh, lit, {0.0f, 0.0f, kProtectedZoneZ}, defender);

    if (options.withCamera) {
        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        // Has to come before AddPlayerView, which aims the camera from this spot.
        cameraObject.SetPosition({0.0f, kPlayerEyeHeight, kPlayerEyeZ});
        engine::Camera& camera = AddPlayerView(cameraObject);
        d.camera = camera;
        // Found by the name AddPlayerView gives it. Without the camera option, both camera and
        // weapon stay unset in the result.
        d.weapon = cameraObject.FindChild("Weapon");
    }
    return d;
}

}  // namespace content
