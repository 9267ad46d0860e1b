/*
 * Builds simple soldier, scenery, weapon and fallback meshes in memory, with no model file read.
 * The makers compose boxes, cones, cylinders and spheres through Add, which paints one part,
 * places it and appends it to the growing mesh. For soldiers, AddFootFigure and AddHorse pick
 * their parts by level of detail, and MakeSoldierMesh combines them per body. The only shared
 * state is the constant colours, so each call returns a mesh of its own.
 */
#include "engine/render/PlaceholderArt.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshPrimitives.h"

namespace engine {

namespace {

const glm::vec4 kTint{1.0f, 1.0f, 1.0f, 1.0f};  // takes the instance colour
// Alpha is a flag here, not opacity: 0 keeps the part's own colour whatever the instance colour
// is. A new fixed colour needs alpha 0 too.
const glm::vec4 kSkin{0.87f, 0.68f, 0.52f, 0.0f};
const glm::vec4 kDark{0.18f, 0.16f, 0.14f, 0.0f};
const glm::vec4 kMetal{0.62f, 0.64f, 0.68f, 0.0f};
const glm::vec4 kWood{0.45f, 0.30f, 0.16f, 0.0f};
const glm::vec4 kHorse{0.40f, 0.26f, 0.15f, 0.0f};
const glm::vec4 kStone{0.52f, 0.50f, 0.47f, 0.0f};
const glm::vec4 kLeaf{0.20f, 0.50f, 0.20f, 0.0f};
const glm::vec4 kSnow{0.93f, 0.95f, 0.97f, 0.0f};
const glm::vec4 kGrass{0.34f, 0.55f, 0.25f, 0.0f};

// The part is taken by value, so painting it leaves the caller's mesh alone. Angles are in
// degrees.
void Add(MeshData& into, MeshData part, const glm::vec4& colour, const glm::vec3& at,
         const glm::vec3& scale = glm::vec3(1.0f), float yawDegrees = 0.0f, float pitchDegrees = 0.0f) {
    part.SetColour(colour);
    // The matrix applies right to left: scale, then pitch, then yaw, then the move to its place.
    // Positive pitch tips the top of a part toward +z; with the move first in the product,
    // rotation never swings the part away from its position.
    glm::mat4 t = glm::translate(glm::mat4(1.0f), at);
    t = glm::rotate(t, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    t = glm::rotate(t, glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    t = glm::scale(t, scale);
    into.Append(part, t);
}

// Far levels use boxes with shared corners: 8 vertices instead of 24. Software vertex
// processing is what a crowd costs, and at that distance smooth corners do not show.
MeshData MakeCornerBox(const glm::vec3& size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. For i = 5 the
        // corner is (+, -, +). The index list below relies on this numbering.
        const glm::vec3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        m.vertices.push_back({sign * h, glm::normalize(sign), glm::vec4(1.0f), {0, 0}});
    }
    // No bottom face: the camera never looks at a soldier from below the ground.
    m.indices = {0, 4, 6, 0, 6, 2,  1, 3, 7, 1, 7, 5,  2, 6, 7, 2, 7, 3,  0, 2, 3, 0, 3, 1,  4, 5, 7, 4, 7, 6};
    return m;
}

void AddCornerBox(MeshData& into, const glm::vec3& size, const glm::vec4& colour, const glm::vec3& at) {
    Add(into, MakeCornerBox(size), colour, at);
}

void AddBox(MeshData& into, const glm::vec3& size, const glm::vec4& colour, const glm::vec3& at,
            float yawDegrees = 0.0f, float pitchDegrees = 0.0f) {
    Add(into, MakeBox(size), colour, at, glm::vec3(1.0f), yawDegrees, pitchDegrees);
}

// A standing figure with its feet at y = base.
void AddFootFigure(MeshData& m, int lod, float base, bool shield, bool spear) {
    // Parts are centred on their position, so the height is half the size above the base: 1.8 high
    // at base + 0.9 spans 0 to 1.8.
    if (lod >= 3) {
        AddCornerBox(m, {0.5f, 1.8f, 0.35f}, kTint, {0, base + 0.9f, 0});
        return;
    }
    // Body 0 to 1.5 and head 1.5 to 1.8 keep the silhouette as tall as the last level. The shield
    // stays because it changes the outline; weapons are left out from here on.
    if (lod == 2) {
        AddCornerBox(m, {0.5f, 1.5f, 0.32f}, kTint, {0, base + 0.75f, 0});
        AddCornerBox(m, {0.28f, 0.3f, 0.28f}, kSkin, {0, base + 1.65f, 0});
        if (shield) AddCornerBox(m, {0.7f, 0.9f, 0.08f}, kTint, {0, base + 1.0f, 0.3f});
        return;
    }
    AddBox(m, {0.18f, 0.85f, 0.22f}, kDark, {-0.12f, base + 0.42f, 0});
    AddBox(m, {0.18f, 0.85f, 0.22f}, kDark, {0.12f, base + 0.42f, 0});
    AddBox(m, {0.5f, 0.65f, 0.3f}, kTint, {0, base + 1.17f, 0});
    // A pitch of -20 degrees swings the lower end of each arm forward, toward the hands' side at
    // +z.
    AddBox(m, {0.14f, 0.6f, 0.16f}, kTint, {-0.33f, base + 1.15f, 0.05f}, 0.0f, -20.0f);
    AddBox(m, {0.14f, 0.6f, 0.16f}, kTint, {0.33f, base + 1.15f, 0.05f}, 0.0f, -20.0f);
    if (lod == 0) Add(m, MakeSphere(0.15f, 8, 5), kSkin, {0, base + 1.67f, 0});
    else AddBox(m, {0.26f, 0.28f, 0.26f}, kSkin, {0, base + 1.67f, 0});
    if (lod == 0) {
        Add(m, MakeCone(0.19f, 0.05f, 0.16f, 8), kMetal, {0, base + 1.82f, 0});  // helmet
        AddBox(m, {0.52f, 0.08f, 0.32f}, kDark, {0, base + 0.88f, 0});          // belt
    }
    if (shield) {
        AddBox(m, {0.75f, 1.0f, 0.08f}, kTint, {0, base + 1.05f, 0.3f});
        if (lod == 0) AddBox(m, {0.12f, 0.12f, 0.06f}, kMetal, {0, base + 1.1f, 0.36f});
    }
    if (spear) {
        AddBox(m, {0.05f, 2.0f, 0.05f}, kWood, {0.4f, base + 1.2f, 0.15f});
        if (lod == 0) Add(m, MakeCone(0.06f, 0.0f, 0.25f, 4), kMetal, {0.4f, base + 2.3f, 0.15f});
    } else if (!shield) {
        // Reached only with neither spear nor shield, so a shield bearer without a spear shows no
        // weapon.
        AddBox(m, {0.06f, 0.06f, 0.8f}, kMetal, {0.33f, base + 0.9f, 0.35f});  // sword held forward
    }
}

void AddHorse(MeshData& m, int lod) {
    if (lod >= 3) {
        AddCornerBox(m, {0.6f, 1.4f, 2.0f}, kHorse, {0, 0.7f, 0});
        return;
    }
    // The body spans 0.775 to 1.325 in height, so it overlaps the tops of the legs, which reach
    // 0.8, and leaves no gap.
    AddBox(m, {0.55f, 0.55f, 1.6f}, kHorse, {0, 1.05f, 0});
    AddBox(m, {0.3f, 0.7f, 0.3f}, kHorse, {0, 1.45f, 0.85f}, 0.0f, 30.0f);  // neck
    AddBox(m, {0.25f, 0.25f, 0.5f}, kHorse, {0, 1.75f, 1.1f});              // head
    if (lod <= 1) {
        for (float x : {-0.18f, 0.18f})
            for (float z : {-0.6f, 0.6f}) AddBox(m, {0.14f, 0.8f, 0.14f}, kHorse, {x, 0.4f, z});
        AddBox(m, {0.6f, 0.1f, 0.6f}, kTint, {0, 1.36f, -0.05f});  // saddle cloth
    } else {
        // One block replaces the four legs. No horse part is tinted at this level, so the team
        // colour comes from the rider alone.
        AddBox(m, {0.5f, 0.8f, 1.4f}, kHorse, {0, 0.4f, 0});
    }
}

}  // namespace

MeshData MakeSoldierMesh(SoldierBody body, int lod) {
    // Out-of-range levels are pulled to the nearest real one: -1 gives 0 and 9 gives 3.
    lod = std::clamp(lod, 0, kPlaceholderLodCount - 1);
    MeshData m;
    switch (body) {
        case SoldierBody::Footman:
            m.name = "Footman";
            AddFootFigure(m, lod, 0.0f, false, false);
            break;
        case SoldierBody::ShieldBearer:
            m.name = "ShieldBearer";
            AddFootFigure(m, lod, 0.0f, true, false);
            break;
        case SoldierBody::Horseman: {
            m.name = "Horseman";
            AddHorse(m, lod);
            // The rider sits with the hips at the saddle: a shorter figure without legs below.
            MeshData rider;
            AddFootFigure(rider, lod, 0.0f, false, true);
            // Horse and rider are built at the same level and merged into one mesh; the lift puts
            // the top of the 1.8 high rider box at 2.35.
            m.Append(rider, glm::translate(glm::mat4(1.0f), {0.0f, 0.55f, -0.05f}));
            break;
        }
        case SoldierBody::BigEnemy: {
            m.name = "BigEnemy";
            MeshData figure;
            AddFootFigure(figure, lod, 0.0f, false, false);
            if (lod <= 1) {
                AddBox(figure, {0.8f, 0.35f, 0.45f}, kDark, {0, 1.45f, 0});  // heavy shoulders
                Add(figure, MakeCone(0.06f, 0.0f, 0.3f, 4), kSnow, {-0.12f, 1.85f, 0}, glm::vec3(1), 0, -25);
                Add(figure, MakeCone(0.06f, 0.0f, 0.3f, 4), kSnow, {0.12f, 1.85f, 0}, glm::vec3(1), 0, 25);
            }
            // Scaling the finished figure keeps its parts together and its feet at y = 0; 1.8
            // becomes about 3.42 high.
            m.Append(figure, glm::scale(glm::mat4(1.0f), {2.0f, 1.9f, 2.0f}));
            break;
        }
    }
    // Set for the last level only, whatever the body.
    m.drawAsQuad = lod == kPlaceholderLodCount - 1;
    return m;
}

MeshData MakeTreeMesh(float height) {
    MeshData m;
    m.name = "Tree";
    // The proportions are laid out for height 5. Offsets and part sizes share the factor s, so the
    // parts still meet: at height 10, s is 2 and the trunk centre moves from 0.8 to 1.6.
    const float s = height / 5.0f;
    Add(m, MakeCylinder(0.18f, 1.6f, 6), kWood, {0, 0.8f * s, 0}, glm::vec3(s));
    Add(m, MakeCone(1.4f, 0.0f, 2.2f, 7), kLeaf, {0, 2.4f * s, 0}, glm::vec3(s));
    Add(m, MakeCone(1.0f, 0.0f, 1.8f, 7), kLeaf * glm::vec4(1.1f, 1.1f, 1.1f, 0.0f), {0, 3.6f * s, 0}, glm::vec3(s));
    return m;
}

MeshData MakeMountainMesh(float radius, float height) {
    MeshData m;
    m.name = "Mountain";
    // Rock and snow share the ring radius and the 7 sides, so the seam closes. With radius 40 and
    // height 30 the rock ends at 24 with radius 4.8, where the cap starts.
    Add(m, MakeCone(radius, radius * 0.12f, height * 0.8f, 7), kStone, {0, height * 0.4f, 0});
    Add(m, MakeCone(radius * 0.12f, 0.0f, height * 0.2f, 7), kSnow, {0, height * 0.9f, 0});
    return m;
}

MeshData MakeGroundMesh(const glm::vec2& size, int subdivisions) {
    MeshData m = MakePlane(size, subdivisions);
    m.name = "Ground";
    m.SetColour(kGrass);
    return m;
}

MeshData MakeFortifiedPositionMesh() {
    MeshData m;
    m.name = "FortifiedPosition";
    AddBox(m, {8.0f, 1.2f, 8.0f}, kStone, {0, 0.6f, 0});
    // The alpha factor is 0 as well, so the darker stone still ignores the instance colour.
    const glm::vec4 parapet = kStone * glm::vec4(0.85f, 0.85f, 0.85f, 0.0f);
    AddBox(m, {8.0f, 0.8f, 0.5f}, parapet, {0, 1.6f, 3.75f});
    // The side walls are 7 long, ending at z = 3.5 where the front wall begins, so they do not
    // overlap. The side at -z has no wall.
    AddBox(m, {0.5f, 0.8f, 7.0f}, parapet, {-3.75f, 1.6f, 0});
    AddBox(m, {0.5f, 0.8f, 7.0f}, parapet, {3.75f, 1.6f, 0});
    for (int i = 0; i < 5; ++i) AddBox(m, {0.8f, 1.0f, 0.6f}, kWood, {-3.2f + 1.6f * i, 1.7f, 4.3f});  // sandbags
    AddBox(m, {0.1f, 3.0f, 0.1f}, kWood, {-3.6f, 2.7f, -3.6f});
    AddBox(m, {0.9f, 0.6f, 0.04f}, kTint, {-3.1f, 3.8f, -3.6f});  // flag in team colour
    return m;
}

MeshData MakeProtectedZoneWallMesh(float length) {
    MeshData m;
    m.name = "ProtectedZoneWall";
    length = std::max(length, 1.0f);
    AddBox(m, {length, 2.5f, 1.0f}, kStone, {0, 1.25f, 0});
    // At least one crenel, since length 1 would give 0 and the step below would divide by it.
    // Length 20 gives 13 with a step of about 1.54; stretching the step makes them fill the wall
    // evenly.
    const int crenels = std::max(1, static_cast<int>(length / 1.5f));
    const float step = length / static_cast<float>(crenels);
    for (int i = 0; i < crenels; ++i)
        AddBox(m, {step * 0.55f, 0.6f, 1.0f}, kStone, {-length * 0.5f + step * (i + 0.5f), 2.8f, 0});
    // The band's back lies at z = 0.505, just in front of the wall face at 0.5, so the two
    // surfaces do not fight for depth.
    AddBox(m, {length, 0.3f, 0.05f}, kTint, {0, 1.9f, 0.53f});  // a band in the defender's colour
    return m;
}

MeshData MakeWeaponMesh() {
    MeshData m;
    m.name = "Weapon";
    // Pitch 90 lays the upright cylinder along z, from 0.15 to 0.75.
    Add(m, MakeCylinder(0.03f, 0.6f, 8), kMetal, {0, 0.05f, 0.45f}, glm::vec3(1), 0.0f, 90.0f);  // barrel
    AddBox(m, {0.08f, 0.12f, 0.35f}, kDark, {0, 0.05f, 0.05f});                              // receiver
    AddBox(m, {0.06f, 0.14f, 0.3f}, kWood, {0, 0.0f, -0.25f});                               // stock
    AddBox(m, {0.05f, 0.14f, 0.06f}, kDark, {0, -0.08f, 0.05f}, 0.0f, 15.0f);                // grip
    return m;
}

MeshData MakeFallbackMesh() {
    // A box has four vertices of its own per face, which is what lets i / 4 below count faces.
    MeshData m = MakeBox(glm::vec3(1.0f));
    m.name = "Fallback";
    for (std::size_t i = 0; i < m.vertices.size(); ++i)  // faces alternate magenta and black
        m.vertices[i].colour = (i / 4) % 2 == 0 ? glm::vec4(1.0f, 0.0f, 1.0f, 0.0f) : glm::vec4(0.05f, 0.05f, 0.05f, 0.0f);
    return m;
}

}  // namespace engine
