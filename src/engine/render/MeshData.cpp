/*
 * Measures, merges, recolours and checks triangle meshes held as a vertex list and an index list.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace engine {

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return {};
    // Seeded from the first vertex, since a default Bounds would pull the origin into the box.
    Bounds b{vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    // Taken before any vertex is added: the other mesh's indices count from 0 and must be shifted
    // past those already here.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform flips the winding; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        // A normal that comes out with zero length cannot be normalised, so the untransformed one
        // is kept.
        v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + other.indices.size());
    // An incomplete last triangle is left out. Mirrored, 0, 1, 2 is added as 0, 2, 1.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshData::SetColour(const glm::vec4& colour) {
    for (Vertex& v : vertices) v.colour = colour;
}

bool MeshData::IsValid() const {
    // An empty mesh passes, so callers that need triangles test IsEmpty too.
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(),
                       [&](std::uint32_t i) { return i < vertices.size(); });
}

}  // namespace engine
