#pragma once
// The dead bodies the death pass leaves: an exploded soldier (or horse) and a burning one.
#include <glm/vec3.hpp>

#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

class MoveContinuouslyForward;

// A body piece: its material's "_AnimProgress" runs from start to end each time it is used.
class ExplodedEnemy : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rnd;  // found when created
    float animDuration = 5.0f;
    engine::Ease easingAnim = engine::Ease::Linear;
    float startValue = 0.1f;
    float endValue = 0.9f;
    glm::vec3 offset{0.0f};  // added to where the horse body lies

    glm::vec3 GetOffset() const { return offset; }
    float AnimProgress() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Tween matAnimTween;
};

// A burning soldier: runs on for deathDelay seconds, then falls.
class FiredEnemy : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rnd;
    engine::Ref<engine::AnimatorComponent> anim;
    float deathDelay = 3.0f;
    engine::Ref<MoveContinuouslyForward> moveForward;
    // How long the hub keeps the body before it goes back to its pool: the run, the fall, then a rest.
    float lifeTime = 5.0f;

    virtual void PlayFireDeath();

protected:
    void OnCreated() override;

private:
    engine::Routine Burn();
};
