#pragma once
// The enemy crowd's look: the placeholder soldier meshes (four bodies, four levels each) in
// RenderAssets, and one crowd material in SpawnMaterials whose "_TintColor" the level's colour
// controller sets to the world's enemy colour. Made once per asset generation (and again when
// the spawn materials were cleared); headless runs make the same data, nothing draws it.
#include <cstdint>

#include <glm/vec4.hpp>

#include "battle/spawn/EntityLODHandler.h"
#include "engine/render/Material.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderBridge.h"
#include "flow/levels/EnemyType.h"

namespace content {

// The material property the world's enemy colour goes to: it multiplies the tinted parts only.
inline constexpr const char* kEnemyTintProperty = engine::kTintColorProperty;

// Level distances from the player's eye for a soldier's height (big bodies switch farther): the
// detailed figures by the wall, the far level (quads) out to the end of the field (about 210 m
// from the eye), nothing beyond.
inline constexpr glm::vec4 kEnemyLodDistances{10.0f, 20.0f, 40.0f, 260.0f};

struct CrowdArt {
    engine::MeshId meshes[4][engine::kPlaceholderLodCount];  // by SoldierBody, then level
    std::uint32_t material = 0;                              // SpawnMaterials id
    engine::MaterialPtr materialPtr;
};
const CrowdArt& EnemyCrowdArt();

// How one kind looks: its body, its size (the children's scale) and a shade of the world colour.
struct EnemyLook {
    engine::SoldierBody body = engine::SoldierBody::Footman;
    float size = 1.0f;
    glm::vec4 shade{1.0f};
};
EnemyLook EnemyLookFor(EnemyType type);

// The four level children of a kind, for EntityLODHandler.
EntityLODHandler::LODSettings EnemyLodSettings(EnemyType type);

}  // namespace content
