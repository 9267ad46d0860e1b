#pragma once
// Generated primitives, centred on the origin, y up, faces wound counter-clockwise
// seen from outside. Sizes are in metres; segment counts are clamped to sane minimums.
#include "engine/render/MeshData.h"

namespace engine {

MeshData MakeBox(const glm::vec3& size = glm::vec3(1.0f));
MeshData MakeSphere(float radius = 0.5f, int segments = 16, int rings = 12);
// Total height includes both caps; the caps are half-spheres of the radius.
MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 4);
MeshData MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
// A cone or frustum: radius at the bottom and at the top.
MeshData MakeCone(float bottomRadius = 0.5f, float topRadius = 0.0f, float height = 1.0f, int segments = 12);
// Lies in the xz plane facing up; subdivisions per side.
MeshData MakePlane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);

}  // namespace engine
