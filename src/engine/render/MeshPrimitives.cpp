/*
 * Builds the primitive meshes from three helpers: flat quads, surfaces of revolution and discs.
 * Box uses quads; sphere and capsule are one revolved profile each; a cone is a revolved side
 * closed with discs, and a cylinder is a cone with equal radii. The plane lays out its own grid.
 * Helpers append to or return plain MeshData, and index order carries the outward winding
 * throughout.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Corners must run counter-clockwise seen from the side the normal points to; they are split into
// triangles a, b, c and a, c, d. Each quad has its own four vertices, so neighbouring faces share
// no normals and edges stay hard.
void AddQuad(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec3& normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, glm::vec4(1.0f), {0, 0}});
    m.vertices.push_back({b, normal, glm::vec4(1.0f), {1, 0}});
    m.vertices.push_back({c, normal, glm::vec4(1.0f), {1, 1}});
    m.vertices.push_back({d, normal, glm::vec4(1.0f), {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A surface of revolution around y from a profile of (radius, y, normal radial, normal y).
MeshData Revolve(const std::vector<glm::vec4>& profile, int segments) {
    MeshData m;
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // One vertex more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const glm::vec4& p = profile[r];
            Vertex v;
            // The minus on z makes the angle turn counter-clockwise seen from above, which the
            // index order below relies on.
            v.position = {p.x * ca, p.y, -p.x * sa};
            v.normal = glm::normalize(glm::vec3(p.z * ca, p.w, -p.z * sa));
            v.uv = {static_cast<float>(s) / static_cast<float>(segments),
                    static_cast<float>(r) / static_cast<float>(std::max(1, rows - 1))};
            m.vertices.push_back(v);
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 16 segments the stride is 17, so row 1, segment 0 has corners 17, 18, 34 and
            // 35. Where a row shrinks to a pole, one of the two triangles has no area.
            const auto i0 = static_cast<std::uint32_t>(r * stride + s);
            const auto i1 = i0 + 1;
            const auto i2 = static_cast<std::uint32_t>(i0 + stride);
            const auto i3 = i2 + 1;
            // Profile rows go upward; angle goes counter-clockwise seen from above.
            m.indices.insert(m.indices.end(), {i0, i1, i3, i0, i3, i2});
        }
    }
    return m;
}

// A fan around a centre vertex. The rim gets its own vertices instead of reusing the side's,
// because the normals differ.
void AddDisc(MeshData& m, float radius, float y, bool up, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    m.vertices.push_back({{0.0f, y, 0.0f}, n, glm::vec4(1.0f), {0.5f, 0.5f}});
    for (int s = 0; s < segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::cos(a), y, -radius * std::sin(a)}, n, glm::vec4(1.0f),
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(s);
        // Wraps to the first rim vertex: with 4 segments the last triangle joins rim vertices 4
        // and 1.
        const auto b = centre + 1 + static_cast<std::uint32_t>((s + 1) % segments);
        // Rim order is counter-clockwise from above, so a disc facing down swaps a and b.
        if (up) m.indices.insert(m.indices.end(), {centre, a, b});
        else m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

}  // namespace

MeshData MakeBox(const glm::vec3& size) {
    MeshData m;
    m.name = "Box";
    // Half sizes put the centre at the origin; the six quads make 24 vertices and 36 indices.
    const glm::vec3 h = size * 0.5f;
    AddQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    AddQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    AddQuad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    AddQuad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    return m;
}

MeshData MakeSphere(float radius, int segments, int rings) {
    // Three segments are the fewest that enclose a volume, and two rings give both poles and an
    // equator.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        // Latitude from -pi/2 to pi/2, bottom to top as Revolve needs. On a sphere the normal is
        // the position's direction, so the same cosine and sine serve both.
        const float phi = glm::pi<float>() * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        const float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({radius * c, radius * s, c, s});
    }
    MeshData m = Revolve(profile, segments);
    m.name = "Sphere";
    return m;
}

MeshData MakeCapsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5, so the top is at 0.5
    // + 0.5 = 1. A height below two radii gives 0, and the shape is a sphere taller than asked
    // for.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<glm::vec4> profile;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole to equator
        const float phi = glm::half_pi<float>() * (static_cast<float>(r) / static_cast<float>(capRings) - 1.0f);
        profile.push_back({radius * std::cos(phi), -half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // The equator appears in both caps, once at -half and once at +half; the band Revolve builds
    // between these two rows is the straight wall.
    for (int r = 0; r <= capRings; ++r) {  // top cap, equator to pole
        const float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    MeshData m = Revolve(profile, segments);
    m.name = "Capsule";
    return m;
}

MeshData MakeCone(float bottomRadius, float topRadius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // Side normal leans by the slope of the side.
    const glm::vec2 side = glm::normalize(glm::vec2(height, bottomRadius - topRadius));
    MeshData m = Revolve({{bottomRadius, -h, side.x, side.y}, {topRadius, h, side.x, side.y}}, segments);
    AddDisc(m, bottomRadius, -h, false, segments);
    // A pointed cone has no top to close, and a disc of radius 0 would only add triangles without
    // area.
    if (topRadius > 0.0f) AddDisc(m, topRadius, h, true, segments);
    m.name = "Cone";
    return m;
}

MeshData MakeCylinder(float radius, float height, int segments) {
    MeshData m = MakeCone(radius, radius, height, segments);
    m.name = "Cylinder";
    return m;
}

MeshData MakePlane(const glm::vec2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    MeshData m;
    m.name = "Plane";
    // Vertices per side are one more than cells: 2 subdivisions make 9 vertices and 8 triangles.
    const int n = subdivisions + 1;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(z) / static_cast<float>(subdivisions);
            // Rows start at +z and go towards -z as v grows; that direction makes the index order
            // below face up.
            m.vertices.push_back({{(u - 0.5f) * size.x, 0.0f, (0.5f - v) * size.y}, {0, 1, 0}, glm::vec4(1.0f), {u, v}});
        }
    }
    for (int z = 0; z < subdivisions; ++z) {
        for (int x = 0; x < subdivisions; ++x) {
            const auto i0 = static_cast<std::uint32_t>(z * n + x);
            const auto i1 = i0 + 1, i2 = i0 + static_cast<std::uint32_t>(n), i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i1, i3, i0, i3, i2});
        }
    }
    return m;
}

}  // namespace engine
