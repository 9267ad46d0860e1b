/*
 * Declares components for what a hit, a kill or a reward shows, tuned through public fields and
 * run by component callbacks. The damage number keeps its own timer, which starts over whenever
 * the object is enabled, so one object can serve many hits. Ragdoll pushes and money pieces run as
 * routines that receive engine::Ref handles, which turn null once their object is destroyed.
 */
#pragma once
// Big-enemy ragdolls, floating damage numbers and the two reward effects no code starts
// (score pop-ups, the money burst).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "foundation/pool/EffectPoolers.h"
#include "foundation/pool/ObjectTemplate.h"

namespace engine {
class ParticleSystem;
class SceneBody;
}  // namespace engine
class SingleEnemy;

class RagdollControl : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rnd;
    engine::Ref<engine::AnimatorComponent> anim;

    void SetRagdollActive(bool value, bool forceTrigger);
    void AddForce(glm::vec3 center, float force, float radius);
    void AddDirectionalForce(glm::vec3 center, glm::vec3 force);
    // The parts are loose bodies here (no joints), so there is nothing to project.
    void EnableProjection(bool) {}
    void SetDrag(float drag);
    float Drag() const { return drag; }

private:
    // The list is built for the caller and returned by value. The class stores no copy, so use the
    // raw pointers at once and do not keep them.
    std::vector<engine::SceneBody*> Bodies() const;
    float drag = 0.0f;
};

class SetColorAtStart : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rnd;
    glm::vec4 color{1.0f};
    std::string colorPropertyName = "_BaseColor";

    void SetColor(glm::vec4 unused = glm::vec4(1.0f));

protected:
    void OnFirstFrame() override { SetColor(); }
};

class RagdollDeathCreator : public engine::Component {
public:
    engine::Ref<SingleEnemy> enemy;
    engine::Ref<engine::SceneObject> baseEnemyModel;
    TemplateRef ragdoll;
    float deadRagdollForce = 100.0f;
    float deadRagdollTorque = 100.0f;
    float lifeTime = 3.0f;
    engine::Ref<engine::SceneObject> ragdollBody;

    void CreateRagdoll(SingleEnemy* dead);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnContact(const engine::SceneContact& contact) override;

private:
    // Arguments come by value and the body as a Ref, so a routine that goes on over later frames
    // keeps no reference to the caller's locals and can notice that the body is gone.
    engine::Routine Push(engine::Ref<engine::SceneBody> root, glm::vec3 force, glm::vec3 torque);
    engine::SubscriptionToken death = 0;
    // A raw pointer that, unlike the Ref in enemy, does not turn null when its object is
    // destroyed.
    SingleEnemy* subscribed = nullptr;
};

// A floating number over a hit, grown by the damage, rising and fading for totalLifeTime.
class HitDamageNumber : public engine::Component, public IDamageNumber {
public:
    engine::Ref<engine::Text> text;
    engine::Rect damageToScaleRemapper{0.0f, 100.0f, 1.0f, 2.0f};
    engine::Ref<engine::SceneObject> damageScaler;
    float totalLifeTime = 0.5f;
    float upSpeed = 1.0f;
    engine::Gradient gradient;
    engine::AnimationCurve scaleCurve;
    float baseScale = 1.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float lifeTimer = 0.0f;
    float distanceScaleFactor = 1.0f;

    void SetValue(int value) override;
    void SetDirection(glm::vec3 dir) override { direction = dir; }
    void SetDistanceScaleFactor(float value) override { distanceScaleFactor = value; }
    // Takes the time step as an argument, so the number can be advanced without the frame clock.
    void Step(float dt);

protected:
    void OnCreated() override;
    // Restarts the timer alone. direction and distanceScaleFactor are left as they are, so set
    // both for each hit when a number is reused.
    void OnEnabled() override { lifeTimer = 0.0f; }
    void OnDisabled() override;
    void OnFrame() override;
};

class ScoreDisplay : public engine::Component {
public:
    float openDuration = 0.5f;
    // OutBack runs a little past its end value and settles back; InBack, used for closing, first
    // pulls the other way.
    engine::Ease openEasing = engine::Ease::OutBack;
    float closeDuration = 0.5f;
    engine::Ease closeEasing = engine::Ease::InBack;
    float lifetime = 1.0f;
    engine::Ref<engine::Text> text;

    void Open(float scale);
    void Close();
    void AppendText(const std::string& s);

private:
    engine::Routine CloseLater();
};

class ScoreDisplayerData {
public:
    std::vector<TemplateRef> scoreDisplayers;
    void Begin() {}
    const TemplateRef* GetFittingScore() const { return nullptr; }
};

class ScoreDisplayer : public engine::Component {
public:
    ScoreDisplayerData* Data = nullptr;
    float lifetime = 2.0f;
    float offsetXWithPlayer = 3.0f;
    glm::vec3 offset{0.0f}, offsetVariance{0.0f}, euler{0.0f}, eulerVariance{0.0f};
    engine::Ref<ScoreDisplay> CurrentDisplay;

    glm::vec3 GetOffsetFromPlayerPosition() const;
    ScoreDisplay* PopScore(const TemplateRef& scoreDisplay, float unusedLifetime, bool autoOpen);

protected:
    // Adds to the authored offset instead of replacing it, so it must run only once. Until the
    // first frame, offset holds the authored value alone.
    void OnFirstFrame() override { offset += GetOffsetFromPlayerPosition(); }
};

class MoneyBlast : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> moneyBlast;
    TemplateRef moneyModel;  // a money model with a scene body
    float blastForce = 200.0f;
    float blastTorque = 200.0f;
    glm::vec3 offset{0.0f};
    float angleSpread = 30.0f;
    float lifetime = 1.0f;
    int bucksValue = 1;

    // moneyCount is the caller's own variable. Collect gets no reference to it, so the count can
    // change only while Blast itself runs.
    void Blast(int count, int& moneyCount);

private:
    engine::Routine Collect(engine::Ref<engine::SceneObject> model, glm::vec3 force, glm::vec3 torque);
};
