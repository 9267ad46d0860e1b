#pragma once
// The look of the battlefield until the battle and the interface are wired: ground, sky and
// fog, mountains, trees, the fortified position with the weapon at the player's eye, the
// protected-zone wall and (unless the player brings its own) a camera at the player's eye looking
// down the field toward the spawn side (+z; enemies walk toward -z). Placeholder art from the
// engine, drawn by the render bridge. Headless it builds the same objects (nothing draws them).
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"

namespace content {

struct BattlefieldDressing {
    engine::Ref<engine::SceneObject> root;    // "Battlefield"
    engine::Ref<engine::Camera> camera;       // "Main Camera", tagged "MainCamera"
    engine::Ref<engine::SceneObject> weapon;  // child of the camera
    engine::Ref<engine::SceneObject> fortifiedPosition;
    engine::Ref<engine::SceneObject> wall;
};

// Where the dressing puts things, for the game code that aims and spawns.
// The position stands on a mound, so the eye sees the field over the wall; the eye is at the
// front of the platform, just behind the sandbags.
inline constexpr float kMoundHeight = 6.0f;
inline constexpr float kPlayerEyeHeight =
    kMoundHeight + 3.4f;  // metres; the platform top is 1.2 above the mound
inline constexpr float kPlayerEyeZ = 3.0f;
inline constexpr float kProtectedZoneZ = 12.0f;  // the wall's line
inline constexpr float kFieldLength = 240.0f;    // ground from z = -30 to about 210

inline constexpr float kPlatformTop = kMoundHeight + 1.2f;    // where the player stands
inline constexpr glm::vec3 kPlayerLookAt{0.0f, 0.0f, 38.0f};  // about 15 degrees down the field

struct DressingOptions {
    // The game scene's player brings its own camera (AddPlayerView); tests and benches take this one.
    bool withCamera = true;
};

// Builds the objects in the current scene and sets the scene's light, fog and sky.
BattlefieldDressing BuildBattlefieldDressing(DressingOptions options = {});

// Makes cameraObject the player's view: tagged "MainCamera", a Camera looking at kPlayerLookAt
// from where the object stands now, and the weapon as its child. Answers the camera.
engine::Camera& AddPlayerView(engine::SceneObject& cameraObject);

// The dressing's tree and its material, for the battle's falling trees.
engine::MeshId TreeMesh();
const engine::MaterialPtr& DressingMaterial();

}  // namespace content
