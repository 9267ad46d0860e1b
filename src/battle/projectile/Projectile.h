#pragma once
// The scene-side twin of a projectile entity: it follows the entity's pose and shows what the
// entity cannot (trail, an arrow left in the ground, a nuke tipping over, a grenade's glow, hit
// sounds). The spawner places, binds and begins it; the contact pipeline reports its first hit and,
// for projectiles that ask, hands it the entity's position every frame.
#include <memory>
#include <random>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/ObjectTemplate.h"

namespace CorvaneTools::SoundManager {
class SoundData;
}
namespace engine {
class MeshRenderer;
}
class TrailRenderer;
class ScaleTween;
class ColorTween;

class Projectile : public engine::Component {
public:
    bool hasHit = false;

    virtual void Begin() { hasHit = false; }
    // Only the first call after Begin reaches OnFirstHit.
    void FirstHit(bool hitBigEnemy) {
        if (hasHit) return;
        hasHit = true;
        OnFirstHit(hitBigEnemy);
    }
    virtual void OnFirstHit(bool /*hitBigEnemy*/) {}
    virtual void UpdateProjectile(glm::vec3 /*position*/) {}

protected:
    static void PlayHitSound(const std::shared_ptr<CorvaneTools::SoundManager::SoundData>& sound);
    static void RestartTrail(TrailRenderer* trail);
    static void HideTrail(TrailRenderer* trail);
    // Turns transform along the motion from previous to position; equal positions keep the pose.
    static void Align(engine::SceneObject* transform, glm::vec3& previous, glm::vec3 position);
};

class Arrow : public Projectile {
public:
    static constexpr float kPersistentArrowLifetime = 10.0f;  // seconds in the ground

    engine::Ref<engine::MeshRenderer> rnd;
    engine::Ref<TrailRenderer> trail;
    TemplateRef persistentArrow;
    engine::Gradient colorGradient;
    engine::Ref<engine::SceneObject> transformToAlign;
    glm::vec3 previousPosition{0.0f};

    void Begin() override;
    void UpdateProjectile(glm::vec3 position) override;
    void OnFirstHit(bool hitBigEnemy) override;

private:
    // Colours are for the eye only: their draws leave the game's random sequence alone.
    static std::minstd_rand& Colours();
};

class Nuke : public Projectile {
public:
    engine::Ref<engine::SceneObject> rotationPivot;
    float rotationDuration = 1.5f;
    engine::AnimationCurve rotationEase;  // no keys: linear
    engine::Tween rotationTween;
    std::shared_ptr<CorvaneTools::SoundManager::SoundData> hitSound;

    void Begin() override;
    void OnFirstHit(bool hitBigEnemy) override;

protected:
    void OnDisabled() override;

private:
    void ResetRotation();
};

class Grenade : public Projectile {
public:
    engine::Ref<TrailRenderer> trail;
    std::shared_ptr<CorvaneTools::SoundManager::SoundData> hitSound;
    engine::Ref<engine::SceneObject> transformToAlign;
    glm::vec3 previousPosition{0.0f};
    engine::Ref<ScaleTween> scaleTween;
    engine::Ref<ColorTween> colorTween;
    bool enableAlignment = true;

    void Begin() override;
    void UpdateProjectile(glm::vec3 position) override;
    void OnFirstHit(bool hitBigEnemy) override;
};

class Canonball : public Projectile {
public:
    engine::Ref<TrailRenderer> trail;
    std::shared_ptr<CorvaneTools::SoundManager::SoundData> hitSound;

    void Begin() override;
    void OnFirstHit(bool hitBigEnemy) override;
};
