#pragma once
// Placeholder art made in code: low-poly, flat colours, each kind readable at a glance.
// Parts with vertex alpha 1 take the instance colour (team tint); the rest keep theirs.
// Soldiers stand on y = 0, face +z, and are about 1.8 m tall (the big enemy larger).
#include "engine/render/MeshData.h"

namespace engine {

enum class SoldierBody { Footman, Horseman, ShieldBearer, BigEnemy };

constexpr int kPlaceholderLodCount = 4;

// lod 0 is the full figure; 1 drops small parts; 2 is a few boxes; 3 a single box, drawn as a
// camera-facing quad (drawAsQuad).
MeshData MakeSoldierMesh(SoldierBody body, int lod = 0);
MeshData MakeTreeMesh(float height = 5.0f);
MeshData MakeMountainMesh(float radius = 40.0f, float height = 30.0f);
MeshData MakeGroundMesh(const glm::vec2& size = glm::vec2(200.0f), int subdivisions = 8);
MeshData MakeFortifiedPositionMesh();               // a raised platform with a parapet, about 8 m across
MeshData MakeProtectedZoneWallMesh(float length = 20.0f);  // a crenellated wall along x
MeshData MakeWeaponMesh();                          // a gun along +z, about 1 m long
// What a missing or broken model is replaced by: a magenta-and-black box, easy to spot.
MeshData MakeFallbackMesh();

}  // namespace engine
