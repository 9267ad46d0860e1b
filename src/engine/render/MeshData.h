#pragma once
// Mesh data on the CPU side: what generators and the glTF loader make and what a
// renderer uploads. Vertex colour alpha is the tint weight: 1 takes the instance
// colour fully (uniforms, banners), 0 keeps the vertex colour (skin, metal).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 colour{1.0f};
    glm::vec2 uv{0.0f};
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

struct MeshData {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles; uploaded as 16-bit when every index fits
    // Far levels of detail: drawn as one upright quad facing the camera, the size of the mesh's
    // bounds, in its average colour. Two triangles instead of a box's ten or twelve: software
    // rasterisers pay per triangle, and far away the silhouette is a few pixels anyway.
    bool drawAsQuad = false;

    bool IsEmpty() const { return vertices.empty() || indices.empty(); }
    bool NeedsWideIndices() const { return vertices.size() > 65535u; }
    Bounds ComputeBounds() const;
    // Appends another mesh moved by transform; normals follow its inverse transpose.
    void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
    void SetColour(const glm::vec4& colour);
    // False when an index points past the vertices or the count is not a multiple of 3.
    bool IsValid() const;
};

}  // namespace engine
