/*
 * Drives the visible side of projectiles between Begin, which puts an instance back into its
 * launch state, and OnFirstHit, which FirstHit lets through once per Begin. In between,
 * UpdateProjectile turns arrows and grenades along their motion by comparing each position with
 * the stored previous one. Their Begin stores the host's current position as the starting point,
 * so the object must already be placed.
 */
#include "battle/projectile/Projectile.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/projectile/TrailRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/pool/Stockpile.h"
#include "foundation/sound/SoundData.h"
#include "presentation/widgets/TweenWidgets.h"

using CorvaneTools::Stockpile::Stockpile;

// [SECTION] Shared

void Projectile::PlayHitSound(const std::shared_ptr<CorvaneTools::SoundManager::SoundData>& sound) {
    if (sound) sound->CreateSound();
}

void Projectile::RestartTrail(TrailRenderer* trail) {
    if (!trail) return;
    trail->Clear();
    trail->Show(true);
}

void Projectile::HideTrail(TrailRenderer* trail) {
    if (trail) trail->Show(false);
}

// Equal positions would leave normalize with a zero vector, so they are skipped. In near-vertical
// flight, with y beyond 0.999 either way, Z becomes the up vector because Y would be almost
// parallel to the look direction. The stored position moves on even when transform is null.
void Projectile::Align(engine::SceneObject* transform, glm::vec3& previous, glm::vec3 position) {
    if (position != previous && transform) {
        const glm::vec3 forward = glm::normalize(position - previous);
        const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        transform->SetRotation(glm::quatLookAtLH(forward, up));
    }
    previous = position;
}

// [SECTION] Arrow

std::minstd_rand& Arrow::Colours() {
    // The seed is fixed and one generator serves all arrows, so the colours depend on the order in
    // which arrows begin.
    static std::minstd_rand random(20240611u);
    return random;
}

void Arrow::Begin() {
    Projectile::Begin();
    RestartTrail(trail.Get());
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec4 body = colorGradient.Evaluate(unit(Colours()));
    const glm::vec4 streak = colorGradient.Evaluate(unit(Colours()));
    if (engine::MeshRenderer* r = rnd.Get()) r->color = body;
    if (TrailRenderer* t = trail.Get()) {
        engine::Gradient single;
        single.mode = engine::GradientMode::Fixed;
        single.colorKeys = {{glm::vec3(streak), 0.0f}};
        t->colorGradient = single;
    }
    previousPosition = Host().Position();
}

void Arrow::UpdateProjectile(glm::vec3 position) {
    Align(transformToAlign.Get(), previousPosition, position);
}

void Arrow::OnFirstHit(bool hitBigEnemy) {
    HideTrail(trail.Get());
    if (hitBigEnemy || !persistentArrow) return;
    // The arrow left behind copies the pose of the aligned model, or of the host when no model is
    // set.
    engine::SceneObject& model = transformToAlign.Get() ? *transformToAlign.Get() : Host();
    engine::SceneObject* stuck = Stockpile::Instantiate(persistentArrow, model.Position(), model.Rotation());
    if (!stuck) return;
    stuck->SetLocalScale(model.LocalScale());
    Stockpile::Destroy(stuck, kPersistentArrowLifetime);
}

// [SECTION] Nuke

void Nuke::ResetRotation() {
    // Killed before the reset, or a tween still running would write its own rotation over the
    // identity.
    if (rotationTween.IsActive()) rotationTween.Kill(false);
    if (engine::SceneObject* pivot = rotationPivot.Get()) pivot->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Nuke::Begin() {
    Projectile::Begin();
    ResetRotation();
    engine::SceneObject* pivot = rotationPivot.Get();
    if (!pivot) return;
    // Nose straight down in the world, reached in the pivot's parent frame.
    const glm::quat parent = pivot->Parent() ? pivot->Parent()->Rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    // ResetRotation has just run, so this is the heading of the unturned pivot. When looking
    // straight down, Y cannot serve as up; the flattened heading does, or Z when the pivot points
    // vertically.
    const glm::vec3 flatForward = glm::vec3(pivot->Forward().x, 0.0f, pivot->Forward().z);
    const glm::vec3 up = glm::length(flatForward) > 1e-4f ? glm::normalize(flatForward) : glm::vec3(0, 0, 1);
    // World rotation is parent times local, so the inverse of parent turns the world target into a
    // local one.
    const glm::quat target = glm::inverse(parent) * glm::quatLookAtLH(down, up);
    engine::Ref<engine::SceneObject> ref = pivot;
    rotationTween = engine::Tweens::Main().Rotation(
        [ref] { return ref.Get() ? ref.Get()->LocalRotation() : glm::quat(1, 0, 0, 0); },
        [ref](glm::quat q) {
            if (engine::SceneObject* p = ref.Get()) p->SetLocalRotation(q);
        },
        target, rotationDuration);
    if (!rotationEase.keys.empty()) rotationTween.SetEase(rotationEase);
    else rotationTween.SetEase(engine::Ease::Linear);
}

void Nuke::OnFirstHit(bool) {
    PlayHitSound(hitSound);
}

void Nuke::OnDisabled() {
    ResetRotation();
}

// [SECTION] Grenade

void Grenade::Begin() {
    Projectile::Begin();
    RestartTrail(trail.Get());
    enableAlignment = true;
    if (ScaleTween* s = scaleTween.Get()) s->StopTween(true, true);
    if (ColorTween* c = colorTween.Get()) c->StopTween(true);
    previousPosition = Host().Position();
}

void Grenade::UpdateProjectile(glm::vec3 position) {
    if (enableAlignment) Align(transformToAlign.Get(), previousPosition, position);
}

void Grenade::OnFirstHit(bool) {
    HideTrail(trail.Get());
    // From here on the grenade is no longer turned along its path; Begin switches alignment back
    // on.
    enableAlignment = false;
    PlayHitSound(hitSound);
    if (ScaleTween* s = scaleTween.Get()) s->PlayTween();
    if (ColorTween* c = colorTween.Get()) c->PlayTween();
}

// [SECTION] Cannon ball

void Canonball::Begin() {
    Projectile::Begin();
    RestartTrail(trail.Get());
}

void Canonball::OnFirstHit(bool) {
    HideTrail(trail.Get());
    PlayHitSound(hitSound);
}
