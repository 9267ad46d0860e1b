/*
 * Maps between world space and bottom-left pixel coordinates for a perspective camera. World
 * points go through the view and projection matrices, then the perspective divide and the
 * viewport. The reverse path inverts no matrix: it builds a ray from the field of view, the aspect
 * and the rotation. Both directions take their limits from the same two helpers, so they agree
 * even when the camera's fields are out of range.
 */
#include "engine/render/RenderCamera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

struct Clip {
    float fov, nearZ, farZ;
};

// Near is raised before far is compared with it: near 0 and far 0 become 0.0001 and 0.0001001, so
// the projection never divides by far - near = 0.
Clip Sane(const RenderCamera& c) {
    const float fov = std::clamp(c.fieldOfView, 1.0f, 179.0f);
    const float nearZ = std::max(c.nearClip, 1e-4f);
    return {fov, nearZ, std::max(c.farClip, nearZ * 1.001f)};
}

glm::vec2 ViewportSize(const RenderCamera& c, const glm::vec2& screen) {
    // At least one pixel each way, because callers divide by this size.
    return glm::max(glm::vec2(c.viewport.z, c.viewport.w) * screen, glm::vec2(1.0f));
}

}  // namespace

void RenderCamera::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position;
    if (glm::length(dir) < 1e-6f) return;
    rotation = glm::quatLookAt(glm::normalize(dir), up);
}

glm::vec3 RenderCamera::Forward() const { return rotation * glm::vec3(0, 0, -1); }

glm::mat4 RenderCamera::ViewMatrix() const {
    // The conjugate equals the inverse only while rotation has unit length.
    glm::mat4 view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    // Applied after the view, so eye z and depth stay the same, but triangle winding on screen
    // flips.
    if (mirrorX) view = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * view;
    return view;
}

glm::mat4 RenderCamera::ProjectionMatrix(float aspect) const {
    const Clip c = Sane(*this);
    return glm::perspective(glm::radians(c.fov), std::max(aspect, 1e-4f), c.nearZ, c.farZ);
}

glm::vec3 RenderCamera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    return Projection(screenSize)(world);
}

RenderCamera::ScreenProjection RenderCamera::Projection(const glm::vec2& screenSize) const {
    ScreenProjection p;
    p.size = ViewportSize(*this, screenSize);
    p.view = ViewMatrix();
    p.projection = ProjectionMatrix(p.size.x / p.size.y);
    p.origin = glm::vec2(viewport.x, viewport.y) * screenSize;
    return p;
}

glm::vec3 RenderCamera::ScreenProjection::operator()(const glm::vec3& world) const {
    const glm::vec4 eye = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * eye;
    const float depth = -eye.z;
    // A point in the camera's own plane has no screen position; x and y are placeholders here.
    // Points behind the camera still get an x and y, so check that z is positive.
    if (std::abs(clip.w) < 1e-8f) return {0.0f, 0.0f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {origin + (ndc * 0.5f + 0.5f) * size, depth};
}

glm::vec3 RenderCamera::ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen), screenSize);
    // z is a distance along the view axis, not along the ray.
    const float along = glm::dot(ray.direction, Forward());
    // A ray 60 degrees off the axis has along = 0.5, so depth 10 means travelling 20.
    return ray.origin + ray.direction * (screen.z / std::max(along, 1e-6f));
}

Ray RenderCamera::ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const {
    const glm::vec2 size = ViewportSize(*this, screenSize);
    const glm::vec2 origin = glm::vec2(viewport.x, viewport.y) * screenSize;
    const glm::vec2 ndc = (screen - origin) / size * 2.0f - 1.0f;
    const Clip c = Sane(*this);
    const float tanHalf = std::tan(glm::radians(c.fov) * 0.5f);
    const float x = ndc.x * tanHalf * size.x / size.y;
    // The ray bypasses ViewMatrix, so the mirror has to be undone here.
    const glm::vec3 local(mirrorX ? -x : x, ndc.y * tanHalf, -1.0f);
    return {position, glm::normalize(rotation * local)};
}

}  // namespace engine
