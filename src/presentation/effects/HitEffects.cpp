/*
 * Plays out what follows a hit: burning and exploded bodies, ragdolls, damage numbers, score
 * pop-ups and the money burst. An enemy's death event leads to a pooled ragdoll that takes the
 * place of the hidden model, while numbers and pop-ups animate their own scale over a set life.
 * Forces are multiplied by the length of a physics step to become impulses, and a freshly spawned
 * body gets its push from a routine that waits until it is in the physics world. Tweens, routines
 * and event handlers reach their targets through Refs, since a target may be gone before they
 * finish.
 */
#include "presentation/effects/HitEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/agents/SingleAgent.h"
#include "battle/player/GamePlayerHandler.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/time/Time.h"
#include "foundation/pool/Stockpile.h"
#include "foundation/utils/MathExtension.h"
#include "presentation/effects/DeadBodies.h"
#include "presentation/effects/SceneDressing.h"

using CorvaneTools::Stockpile::Stockpile;
using Tinkerkit::MathExtension;

namespace {

// The axes are drawn independently, so the result is not a unit vector: its length runs from 0 to
// about 1.73.
glm::vec3 RandomSigned() {
    return {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
}

// A force as one physics step's worth of impulse.
float StepSeconds() { return std::max(engine::Time::PhysicsStep(), 1e-3f); }

}  // namespace

// [SECTION] Dead bodies

void ExplodedEnemy::OnCreated() { rnd = Host().TryGetComponentInChildren<engine::MeshRenderer>(); }

// Gives 0 when there is no renderer or no material, so a 0 does not prove that the animation
// stands at its beginning.
float ExplodedEnemy::AnimProgress() const {
    const engine::MeshRenderer* r = rnd.Get();
    return r && r->EffectiveMaterial() ? r->EffectiveMaterial()->GetFloat("_AnimProgress") : 0.0f;
}

void ExplodedEnemy::OnEnabled() {
    engine::MeshRenderer* r = rnd.Get();
    if (!r) return;
    // Written before the tween is built, because the tween's getter reads this same property. A
    // reused body thus plays from startValue again and not from where it last stopped.
    r->MaterialInstance().SetFloat("_AnimProgress", startValue);
    const engine::Ref<engine::MeshRenderer> ref = rnd;
    matAnimTween = engine::Tweens::Main()
                       .Float([ref] { return ref.Get() ? ref.Get()->MaterialInstance().GetFloat("_AnimProgress") : 0.0f; },
                              [ref](float v) {
                                  if (engine::MeshRenderer* m = ref.Get()) m->MaterialInstance().SetFloat("_AnimProgress", v);
                              },
                              endValue, animDuration)
                       .SetEase(easingAnim)
                       .SetAlive([ref] { return ref.Get() != nullptr; });
}

void ExplodedEnemy::OnDisabled() {
    // The tween is stopped before the reset, or it could write over the start value.
    matAnimTween.Kill(false);
    if (engine::MeshRenderer* r = rnd.Get()) r->MaterialInstance().SetFloat("_AnimProgress", startValue);
}

void FiredEnemy::OnCreated() {
    // Replaces whatever lifeTime was set to: a deathDelay of 3 gives 5 seconds, which leaves 2 for
    // the fall and the rest.
    lifeTime = deathDelay + 2.0f;
    // References that are already assigned are kept. The animator is not looked up here, so
    // without an assigned one the body stops after its run but gets no "Death" trigger.
    if (!rnd.Get()) rnd = Host().TryGetComponentInChildren<engine::MeshRenderer>();
    if (!moveForward.Get()) moveForward = Host().TryGetComponent<MoveContinuouslyForward>();
}

void FiredEnemy::PlayFireDeath() {
    if (MoveContinuouslyForward* move = moveForward.Get()) move->SetEnabled(true);
    StartRoutine(Burn());
}

engine::Routine FiredEnemy::Burn() {
    co_await engine::WaitSeconds{deathDelay};
    if (engine::AnimatorComponent* a = anim.Get()) a->Get().SetTrigger("Death");
    if (MoveContinuouslyForward* move = moveForward.Get()) move->SetEnabled(false);
}

// [SECTION] Ragdolls

std::vector<engine::SceneBody*> RagdollControl::Bodies() const {
    // Searched anew on each call, so callers see the parts as they are now and no stale pointers
    // are kept.
    return Host().GetComponentsInChildren<engine::SceneBody>(true);
}

// Hands the pose from the animator to physics, or back. Active parts are dynamic, fall under
// gravity and are solid; with forceTrigger they still fall but stay triggers. Inactive parts are
// kinematic triggers whatever forceTrigger says.
void RagdollControl::SetRagdollActive(bool value, bool forceTrigger) {
    if (engine::AnimatorComponent* a = anim.Get()) a->SetEnabled(!value);
    for (engine::SceneBody* body : Bodies()) {
        const bool trigger = !value || forceTrigger;
        if (body->isTrigger != trigger) {
            body->isTrigger = trigger;
            if (body->IsInWorld()) {  // a body joins with its trigger flag: rejoin
                body->SetEnabled(false);
                body->SetEnabled(true);
            }
        }
        body->SetKinematic(!value);
        body->SetUseGravity(value);
    }
}

// Pushes the parts away from center with a linear falloff: with radius 4, a part 1 m away gets
// 0.75 of the force and one at 4 m gets none. A radius of 0 or less means no limit and full force
// for every part.
void RagdollControl::AddForce(glm::vec3 center, float force, float radius) {
    for (engine::SceneBody* body : Bodies()) {
        const glm::vec3 away = body->Host().Position() - center;
        const float d = glm::length(away);
        if (radius > 0.0f && d > radius) continue;
        const float falloff = radius > 0.0f ? 1.0f - d / radius : 1.0f;
        // A part right at the center has no direction to be pushed in and would cause a division
        // by zero, so it goes straight up.
        const glm::vec3 dir = d > 1e-4f ? away / d : glm::vec3(0, 1, 0);
        body->AddImpulse(dir * force * falloff * StepSeconds());
    }
}

// Gives the whole force to a single part, the one nearest to center. When none is in range the
// first part takes it, so the hit still moves the ragdoll.
void RagdollControl::AddDirectionalForce(glm::vec3 center, glm::vec3 force) {
    const std::vector<engine::SceneBody*> bodies = Bodies();
    if (bodies.empty()) return;
    engine::SceneBody* nearest = nullptr;
    float best = 100.0f;  // squared: only parts within 10 m count
    for (engine::SceneBody* body : bodies) {
        const glm::vec3 d = body->Host().Position() - center;
        const float sq = glm::dot(d, d);
        if (sq < best) {
            best = sq;
            nearest = body;
        }
    }
    (nearest ? nearest : bodies.front())->AddImpulse(force * StepSeconds());
}

void RagdollControl::SetDrag(float value) { drag = value; }

void SetColorAtStart::SetColor(glm::vec4) {
    if (engine::MeshRenderer* r = rnd.Get()) r->MaterialInstance().SetColor(colorPropertyName, color);
}

void RagdollDeathCreator::OnCreated() {
    if (!enemy.Get()) enemy = Host().TryGetComponent<SingleEnemy>();
}

void RagdollDeathCreator::OnEnabled() {
    SingleEnemy* e = enemy.Get();
    if (!e) return;
    const engine::Ref<RagdollDeathCreator> self(*this);
    // Remembers which enemy the subscription belongs to, for OnDisabled().
    subscribed = e;
    death = e->OnDeath.Subscribe([self](SingleEnemy* dead) {
        if (RagdollDeathCreator* c = self.Get()) c->CreateRagdoll(dead);
    });
}

void RagdollDeathCreator::OnDisabled() {
    // The stored pointer is bare, so it is used only while the Ref still yields the same enemy;
    // for a destroyed one the Ref gives null and the pointer is not touched.
    if (subscribed && enemy.Get() == subscribed) subscribed->OnDeath.Unsubscribe(death);
    subscribed = nullptr;
}

// Needs both a model and a ragdoll template; without either the enemy's own model stays visible.
void RagdollDeathCreator::CreateRagdoll(SingleEnemy*) {
    engine::SceneObject* model = baseEnemyModel.Get();
    if (!model || !ragdoll) return;
    // Hidden rather than switched off: its animator still plays the agent's way to its dead state.
    for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>()) r->SetEnabled(false);
    engine::SceneObject* body = Stockpile::Instantiate(ragdoll, model->Position(), model->Rotation());
    if (!body) return;
    ragdollBody = body;
    engine::SceneBody* root = body->TryGetComponent<engine::SceneBody>();
    // A body on the ragdoll's top object is preferred, then one found among its children. With
    // neither, the ragdoll appears but gets no push.
    if (!root) root = body->TryGetComponentInChildren<engine::SceneBody>();
    if (root) {
        root->SetUseGravity(true);
        root->SetKinematic(false);
        // A pooled body may still carry the speed of its last use.
        root->SetVelocity(glm::vec3(0.0f));
        // The push has no vertical part, while the spin below may turn about all three axes.
        const glm::vec3 push = deadRagdollForce * glm::vec3(engine::Random::Range(-1.0f, 1.0f), 0.0f,
                                                            engine::Random::Range(-1.0f, 1.0f));
        const glm::vec3 spin = deadRagdollTorque * RandomSigned();
        // A body joins the physics world at the next step; the push waits for it.
        StartRoutine(Push(engine::Ref<engine::SceneBody>(*root), push, spin));
    }
    // Carries the enemy's colour over to the ragdoll, written straight to "_Color" and not to the
    // property named in the component.
    if (SetColorAtStart* colour = Host().TryGetComponent<SetColorAtStart>())
        if (RagdollControl* control = body->TryGetComponent<RagdollControl>())
            if (engine::MeshRenderer* r = control->rnd.Get()) r->MaterialInstance().SetColor("_Color", colour->color);
    Stockpile::Destroy(body, lifeTime);
}

// Tries on up to ten frames and then drops the push. The Ref is read again after each wait,
// because the body may have been destroyed meanwhile.
engine::Routine RagdollDeathCreator::Push(engine::Ref<engine::SceneBody> root, glm::vec3 force, glm::vec3 torque) {
    for (int frames = 0; frames < 10; ++frames) {
        engine::SceneBody* b = root.Get();
        if (!b) co_return;
        if (b->IsInWorld()) {
            b->AddImpulse(force * StepSeconds());
            b->AddTorqueImpulse(torque * StepSeconds());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void RagdollDeathCreator::OnContact(const engine::SceneContact& contact) {
    // Only the start of a solid contact counts; triggers and lasting contacts are ignored.
    if (contact.phase != engine::ContactPhase::Enter || contact.isTrigger) return;
    if (engine::SceneObject* body = ragdollBody.Get()) {
        // Cleared before the body is handed back, so a further contact does not return the same
        // body twice.
        ragdollBody = {};
        Stockpile::Destroy(body);
    }
}

// [SECTION] Damage numbers

void HitDamageNumber::OnCreated() {
    distanceScaleFactor = 1.0f;
    // Taken once, here, because OnDisabled() sets the scale to zero and a later reading would give
    // 0. Only x is kept, so the number is scaled evenly on all axes.
    baseScale = Host().LocalScale().x;
}

void HitDamageNumber::SetValue(int value) {
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(value));
    // The size for the damage goes on a separate object, as Step() rewrites the host's own scale
    // on every call.
    if (engine::SceneObject* scaler = damageScaler.Get())
        scaler->SetLocalScale(glm::vec3(MathExtension::Remap(float(value), damageToScaleRemapper)));
}

// At zero scale a reused number does not flash up at its old size before its first Step().
void HitDamageNumber::OnDisabled() { Host().SetLocalScale(glm::vec3(0.0f)); }

void HitDamageNumber::OnFrame() { Step(engine::Time::DeltaTime()); }

void HitDamageNumber::Step(float dt) {
    lifeTimer += dt;
    // Share of the life that has passed: 0.5 s of a 2 s life gives 0.25. Colour, scale and the
    // forward drift all follow it.
    const float t = MathExtension::Progress(lifeTimer, 0.0f, totalLifeTime);
    if (engine::Text* label = text.Get()) label->color = gradient.Evaluate(t);
    Host().SetLocalScale(glm::vec3(baseScale * scaleCurve.Evaluate(t) * distanceScaleFactor));
    engine::SceneObject& h = Host();
    h.SetPosition(h.Position() + direction * upSpeed * dt);
    // Not multiplied by dt, unlike the rise above: at t = 0.5 each call moves the number 0.1
    // forward, however long the frame was.
    h.SetPosition(h.Position() + h.Forward() * t * 0.2f);  // a step a frame, as authored
    if (lifeTimer > totalLifeTime) h.SetActive(false);
}

// [SECTION] Score pop-ups

void ScoreDisplay::Open(float scale) {
    engine::SceneObject& h = Host();
    h.SetLocalScale(glm::vec3(0.0f));
    const engine::Ref<engine::SceneObject> ref(&h);
    engine::Tweens::Main()
        .Vector3([ref] { return ref.Get() ? ref.Get()->LocalScale() : glm::vec3(0.0f); },
                 [ref](glm::vec3 v) {
                     if (engine::SceneObject* o = ref.Get()) o->SetLocalScale(v);
                 },
                 glm::vec3(scale), openDuration)
        .SetEase(openEasing)
        .SetAlive([ref] { return ref.Get() != nullptr; });
    // The closing timer starts together with the opening tween, so lifetime includes openDuration:
    // 2 s with an opening of 0.3 s leaves 1.7 s at full size.
    StartRoutine(CloseLater());
}

engine::Routine ScoreDisplay::CloseLater() {
    co_await engine::WaitSeconds{lifetime};
    Close();
}

// Shrinks from whatever scale the display has at that moment and destroys the object once the
// tween completes.
void ScoreDisplay::Close() {
    const engine::Ref<engine::SceneObject> ref(&Host());
    engine::Tweens::Main()
        .Vector3([ref] { return ref.Get() ? ref.Get()->LocalScale() : glm::vec3(0.0f); },
                 [ref](glm::vec3 v) {
                     if (engine::SceneObject* o = ref.Get()) o->SetLocalScale(v);
                 },
                 glm::vec3(0.0f), closeDuration)
        .SetEase(closeEasing)
        .SetAlive([ref] { return ref.Get() != nullptr; })
        .OnComplete([ref] {
            if (engine::SceneObject* o = ref.Get()) engine::Destroy(*o);
        });
}

void ScoreDisplay::AppendText(const std::string& s) {
    if (engine::Text* t = text.Get()) t->SetText(t->GetText() + s);
}

glm::vec3 ScoreDisplayer::GetOffsetFromPlayerPosition() const {
    const GamePlayerHandler* player = engine::FindFirst<GamePlayerHandler>();
    // The avatar's position is preferred; the player's own object stands in when there is no
    // avatar.
    const engine::SceneObject* avatar = player ? player->avatarTransform.Get() : nullptr;
    if (!player) return glm::vec3(0.0f);
    glm::vec3 d = (avatar ? avatar->Position() : player->Host().Position()) - Host().Position();
    // Takes out the world z part, so the offset lies in the xy plane. A difference of (3, 4, 7)
    // becomes (3, 4, 0) with length 5, and with offsetXWithPlayer at 2 the result is (1.2, 1.6,
    // 0).
    d -= glm::vec3(0, 0, 1) * glm::dot(d, glm::vec3(0, 0, 1));
    const float len = glm::length(d);
    // With the player straight along z nothing is left to normalise, and the offset is zero.
    return len > 1e-6f ? d / len * offsetXWithPlayer : glm::vec3(0.0f);
}

ScoreDisplay* ScoreDisplayer::PopScore(const TemplateRef& scoreDisplay, float, bool autoOpen) {
    // One display at a time: the old one goes at once, without its closing tween, and it goes even
    // when the new template is empty.
    if (ScoreDisplay* old = CurrentDisplay.Get()) engine::Destroy(old->Host());
    CurrentDisplay = {};
    if (!scoreDisplay) return nullptr;
    engine::SceneObject& copy = scoreDisplay->Instantiate(&Host());
    copy.SetLocalPosition(offset + MathExtension::RandomVector3(offsetVariance));
    copy.SetLocalRotation(MathExtension::EulerToQuaternion(euler + MathExtension::RandomVector3(eulerVariance)));
    copy.SetActive(true);
    ScoreDisplay* display = copy.TryGetComponent<ScoreDisplay>();
    // With autoOpen off the display keeps the template's scale and has no closing timer until the
    // caller runs Open().
    if (display && autoOpen) display->Open(1.0f);
    if (display) CurrentDisplay = engine::Ref<ScoreDisplay>(*display);
    return display;
}

// [SECTION] Money burst

void MoneyBlast::Blast(int count, int& moneyCount) {
    if (engine::ParticleSystem* fx = moneyBlast.Get()) fx->Play(true);
    // Without a model no pieces are spawned, yet moneyCount is still set below.
    for (int i = 0; i < count && moneyModel; ++i) {
        engine::SceneObject& model = moneyModel->Instantiate(&Host());
        model.SetLocalPosition(model.LocalPosition() + offset);
        model.SetActive(true);
        const glm::vec3 dir = glm::normalize(MathExtension::RandomVector3(true, glm::vec3(0, 1, 0), angleSpread));
        StartRoutine(Collect(engine::Ref<engine::SceneObject>(&model), dir * blastForce, blastTorque * RandomSigned()));
    }
    // Overwrites the caller's value instead of adding to it, and does so at once, before any piece
    // has run its time: 5 pieces at a bucksValue of 10 give 50.
    moneyCount = count * bucksValue;
}

engine::Routine MoneyBlast::Collect(engine::Ref<engine::SceneObject> model, glm::vec3 force, glm::vec3 torque) {
    // The push lands once the model's body has joined the physics world.
    bool pushed = false;
    // The deadline covers the wait for physics too, so a piece that joins late has less time left
    // to fly.
    const double end = engine::Time::GameTime() + lifetime;
    // The small margin keeps rounding in the clock from adding one more frame.
    while (engine::Time::GameTime() < end - 1e-6) {
        if (!pushed)
            if (engine::SceneObject* m = model.Get())
                if (engine::SceneBody* body = m->TryGetComponent<engine::SceneBody>(); body && body->IsInWorld()) {
                    body->AddImpulse(force * StepSeconds());
                    body->AddTorqueImpulse(torque * StepSeconds());
                    // Without this flag the impulse would be applied again on every frame until
                    // the deadline.
                    pushed = true;
                }
        co_await engine::NextFrame{};
    }
    if (engine::SceneObject* m = model.Get()) engine::Destroy(*m);
    co_await engine::WaitSeconds{0.7f};
}
