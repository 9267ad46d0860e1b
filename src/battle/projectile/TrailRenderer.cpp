/*
 * Records the host's position each late frame, drops old points and redraws the rest through the
 * strip.
 */
#include "battle/projectile/TrailRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

void TrailRenderer::Clear() {
    points.clear();
    strip.Hide();
}

void TrailRenderer::Show(bool value) {
    shown = value;
    if (!value) strip.Hide();
}

void TrailRenderer::OnLateFrame() {
    if (!shown) return;
    const double now = engine::Time::GameTime();
    const glm::vec3 here = Host().Position();
    if (points.empty() || points.back().position != here) points.push_back({here, now});
    while (points.size() > 2 && now - points.front().time > double(time)) points.pop_front();
    scratch.assign(points.size(), glm::vec3(0.0f));
    for (size_t i = 0; i < points.size(); ++i) scratch[i] = points[i].position;
    strip.width = width;
    strip.colour = colorGradient.Evaluate(0.0f);
    strip.Layout(Host(), scratch.data(), scratch.size());
}

void TrailRenderer::OnDisabled() {
    // Back to a pool: nothing of the last flight shows on the next.
    points.clear();
}
