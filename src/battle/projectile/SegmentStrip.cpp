/*
 * Draws a polyline by reusing a growing list of box objects. Layout adds missing boxes, then
 * stretches, turns and places one between each pair of neighbouring points. Hide and Layout both
 * keep shown equal to the number of visible boxes.
 */
#include "battle/projectile/SegmentStrip.h"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"

namespace {

struct StripArt {
    // Starts at a value no real generation is expected to have, so the first call to Art makes the
    // mesh.
    std::uint64_t generation = ~0ull;
    engine::MeshId box;
    engine::MaterialPtr material;
};

// A unit box along z; made again when the render assets are reset.
const StripArt& Art() {
    static StripArt art;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.box = assets.AddMesh(engine::MakeBox(glm::vec3(1.0f)));
    }
    if (!art.material) art.material = engine::MakeMaterial("Strips", engine::MaterialShader::Unlit);
    return art;
}

}  // namespace

void SegmentStrip::Layout(engine::SceneObject& owner, const glm::vec3* points, size_t count) {
    // Four points need three boxes; one point or none needs no box and hides them all.
    const size_t needed = count > 1 ? count - 1 : 0;
    while (segments.size() < needed) {
        engine::SceneObject& segment = engine::SceneObject::Create("Segment", owner);
        segment.AddComponent<engine::MeshRenderer>(Art().box, Art().material);
        segments.push_back(segment);
    }
    shown = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        engine::SceneObject* segment = segments[i].Get();
        if (!segment) continue;
        // Boxes past the end use zeros, so points is never read out of range.
        const glm::vec3 a = i < needed ? points[i] : glm::vec3(0.0f);
        const glm::vec3 b = i < needed ? points[i + 1] : glm::vec3(0.0f);
        const float length = glm::length(b - a);
        // Coinciding points are hidden, which also keeps the division by length below from
        // dividing by zero.
        const bool visible = i < needed && length > 1e-5f;
        segment->SetActive(visible);
        if (!visible) continue;
        ++shown;
        const glm::vec3 forward = (b - a) / length;
        // A nearly vertical segment is almost parallel to the y axis, so z serves as up instead.
        const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        segment->SetPosition((a + b) * 0.5f);
        segment->SetRotation(glm::quatLookAtLH(forward, up));
        // The parent's scale is undone so the width stays in metres.
        const glm::vec3 parentScale = owner.LossyScale();
        const glm::vec3 size(width, width, length);
        // Under a parent scaled by 2, a width of 0.08 becomes a local 0.04.
        segment->SetLocalScale(size / glm::max(parentScale, glm::vec3(1e-6f)));
        segment->GetComponent<engine::MeshRenderer>().color = colour;
    }
}

void SegmentStrip::Hide() {
    for (engine::Ref<engine::SceneObject>& segment : segments)
        if (engine::SceneObject* s = segment.Get()) s->SetActive(false);
    shown = 0;
}
