/*
 * Runs the giant ally as a state machine that decides on a timer. Search picks the nearest
 * grounded enemy or else the next key location, Follow steers the linked entity toward it, and
 * Attack repeats an animation trigger until patience runs out with no living enemy in reach.
 * SetState changes entity speed, animator values and the attack routine together, so they stay in
 * step. FirstFrameSetup and Setup must come first, as they supply the key locations, the entity
 * and the figures used later. The barrier ally at the end only plays a scale tween and hides its
 * model.
 */
#include "battle/agents/SingleAlly.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/events/SceneEventHandler.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/World.h"
#include "presentation/widgets/TweenWidgets.h"

namespace {

float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

engine::Animator* AnimatorOf(const engine::Ref<engine::AnimatorComponent>& anim) {
    engine::AnimatorComponent* a = anim.Get();
    return a ? &a->Get() : nullptr;
}

}  // namespace

// [SECTION] SingleAlly

SingleEnemy* SingleAlly::NearestGroundedEnemy(glm::vec3 from, float maxSquaredDistance) {
    SingleEnemy* best = nullptr;
    // The limit serves as the first best distance and the test is strict, so an enemy exactly at
    // the limit is left out and the first one found wins a tie. With a limit of 10000, squared
    // distances of 2500 and then 900 end on the second enemy.
    float bestDistance = maxSquaredDistance;
    for (SingleEnemy* enemy : engine::FindAll<SingleEnemy>()) {
        if (!enemy->isGrounded || enemy->IsDead()) continue;
        const float d = SquaredDistance(from, enemy->Host().Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

void SingleAlly::FirstFrameSetup() {
    // This may be null when no world exists yet; SetEntitySpeed and FollowTarget look again before
    // they give up.
    world = engine::World::HasDefault() ? &engine::World::Default() : nullptr;
    keyLocations.clear();
    std::vector<SingleAllyKeyLocation*> found = engine::FindAll<SingleAllyKeyLocation>();
    // A stable sort leaves locations with equal order values in the sequence in which they were
    // found.
    std::stable_sort(found.begin(), found.end(),
                     [](const SingleAllyKeyLocation* a, const SingleAllyKeyLocation* b) { return a->order < b->order; });
    for (SingleAllyKeyLocation* location : found) keyLocations.emplace_back(location);
    lastKeyLocationIndex = 0;
}

void SingleAlly::Setup(engine::Entity linked, float hitDamage, float radius, float speed) {
    entity = linked;
    damagePerHit = hitDamage;
    attackRadius = radius;
    baseSpeed = speed;
}

void SingleAlly::BeginBehaviour() {
    StartRoutine(BeginLater());
}

engine::Routine SingleAlly::BeginLater() {
    // The wait puts the first search off until after BeginBehaviour has returned.
    co_await engine::WaitSeconds{0.0};
    SetState(AllyAIState::Search);
    StartAILoop();
}

void SingleAlly::StartAILoop() {
    // Any earlier loop is stopped, so two loops cannot both make decisions and count up the attack
    // timer.
    StopAILoop();
    aiRoutine = StartRoutine(AILoop());
}

void SingleAlly::StopAILoop() {
    if (!aiRoutine.IsNull()) StopRoutine(aiRoutine);
    aiRoutine = {};
}

float SingleAlly::AiPeriod() {
    // Turns decisions per second into seconds between them: 4 gives 0.25. Zero, negative, infinite
    // and NaN frequencies all fail this test.
    if (aiFrequency > 0.0f && std::isfinite(aiFrequency)) return 1.0f / aiFrequency;
    // A frequency of 0 would never decide again; one decision a second keeps the giant alive.
    if (!periodFaultLogged) {
        // The period is asked for at every decision, so this flag holds a bad frequency to one log
        // line.
        periodFaultLogged = true;
        engine::Log::Error(Name() + ": AI frequency " + std::to_string(aiFrequency) +
                           " refused; the giant decides once a second");
    }
    return 1.0f;
}

engine::Routine SingleAlly::AILoop() {
    for (;;) {
        UpdateAI();
        // The period is worked out afresh each round, so a changed frequency takes hold after the
        // current wait.
        co_await engine::WaitSeconds{AiPeriod()};
    }
}

bool SingleAlly::InReach() const {
    const engine::SceneObject* target = currentTarget.Get();
    // Squares are compared to avoid a root, and the edge counts as in reach: a threshold of 3
    // accepts a squared distance of 9. Height is part of the distance.
    return target && SquaredDistance(Host().Position(), target->Position()) <=
                         attackDistanceTreshold * attackDistanceTreshold;
}

bool SingleAlly::TargetIsEnemyInReach() const {
    const engine::SceneObject* target = currentTarget.Get();
    const SingleEnemy* enemy = target ? target->TryGetComponent<SingleEnemy>() : nullptr;
    return enemy && !enemy->IsDead() && InReach();
}

bool SingleAlly::TargetIsKeyLocationInReach() const {
    const engine::SceneObject* target = currentTarget.Get();
    return target && target->TryGetComponent<SingleAllyKeyLocation>() && InReach();
}

bool SingleAlly::TargetIsLostEnemy() const {
    const engine::SceneObject* target = currentTarget.Get();
    // A destroyed target reads as null here, while a dead enemy may still stand in the scene until
    // its destruction; both count as lost. A key location that still exists does not.
    if (!target) return true;
    const SingleEnemy* enemy = target->TryGetComponent<SingleEnemy>();
    return enemy && enemy->IsDead();
}

void SingleAlly::UpdateAI() {
    switch (currentAiState) {
        case AllyAIState::Search: {
            SingleEnemy* enemy = NearestGroundedEnemy(Host().Position(), std::numeric_limits<float>::infinity());
            engine::SceneObject* target = enemy ? &enemy->Host() : nullptr;
            if (!target && !keyLocations.empty()) {
                // Wraps the patrol: with three locations, searches that find no enemy take 0, 1
                // and 2, then index 3 is out of range and goes back to 0.
                if (lastKeyLocationIndex < 0 || lastKeyLocationIndex >= static_cast<int>(keyLocations.size()))
                    lastKeyLocationIndex = 0;
                if (SingleAllyKeyLocation* location = keyLocations[static_cast<size_t>(lastKeyLocationIndex)].Get())
                    target = &location->Host();
                // The index moves on even when the location was gone, so one missing entry does
                // not hold up the patrol.
                ++lastKeyLocationIndex;
            }
            currentTarget = target;
            // Without a target the state stays Search, and the next decision tries again.
            if (target) SetState(AllyAIState::Follow);
            break;
        }
        case AllyAIState::Follow:
            // Steering is refreshed once per decision, so a low AI frequency makes the giant
            // slower to turn after a moving target.
            FollowTarget(currentTarget.Get());
            if (TargetIsEnemyInReach())
                SetState(AllyAIState::Attack);
            else if (TargetIsKeyLocationInReach() || TargetIsLostEnemy())
                // A dead or vanished enemy is no reason to walk on toward where it stood.
                SetState(AllyAIState::Search);
            break;
        case AllyAIState::Attack:
            // Time is added in whole AI periods: at 0.5 s each, three decisions make 1.5 s. Until
            // the total passes kAttackPatience, the giant keeps swinging even if the enemy has
            // died or moved off.
            attackTimer += AiPeriod();
            if (attackTimer > kAttackPatience && !TargetIsEnemyInReach()) SetState(AllyAIState::Search);
            break;
        case AllyAIState::None:
        case AllyAIState::Idle:
            break;
    }
}

void SingleAlly::SetEntitySpeed(float speed) {
    if (!world && engine::World::HasDefault()) world = &engine::World::Default();
    // The entity may be gone before its agent, so it is checked before each write.
    if (!world || !world->Exists(entity)) return;
    if (MoveSpeed* s = world->TryGet<MoveSpeed>(entity)) s->Value = speed;
}

void SingleAlly::SetState(AllyAIState state) {
    currentAiState = state;
    engine::Animator* animator = AnimatorOf(anim);
    if (state != AllyAIState::Attack) {
        if (!attackRoutine.IsNull()) StopRoutine(attackRoutine);
        attackRoutine = {};
        if (animator) animator->SetBool("readyToAttack", false);
    }
    // Each change of state first brings the giant to a halt; only Follow sets it walking again
    // below.
    SetEntitySpeed(0.0f);
    if (animator) animator->SetFloat("speed", 0.0f);
    if (state == AllyAIState::Attack) {
        attackTimer = 0.0f;
        if (animator) animator->SetBool("readyToAttack", true);
        // Entering Attack again while the loop runs keeps that loop and only resets the timer, so
        // triggers do not double up.
        if (attackRoutine.IsNull() || !engine::IsRoutineRunning(attackRoutine))
            attackRoutine = StartRoutine(AttackLoop());
    } else if (state == AllyAIState::Follow) {
        SetEntitySpeed(baseSpeed);
        if (animator) animator->SetFloat("speed", 1.0f);
    }
}

engine::Routine SingleAlly::AttackLoop() {
    for (;;) {
        if (engine::Animator* animator = AnimatorOf(anim)) animator->SetTrigger("attack");
        co_await engine::WaitSeconds{restBetweenAttack};
    }
}

void SingleAlly::FollowTarget(engine::SceneObject* target) {
    if (!target) return;
    if (!world && engine::World::HasDefault()) world = &engine::World::Default();
    if (!world || !world->Exists(entity)) return;
    glm::vec3 direction = target->Position() - Host().Position();
    direction.y = 0.0f;  // the giant walks the ground
    // An offset of (3, 5, 4) is flattened to (3, 0, 4), so the length is 5 and the direction
    // becomes (0.6, 0, 0.8).
    const float length = glm::length(direction);
    // A target straight above or below gives no heading. Returning here avoids dividing by zero
    // and leaves the last direction in place; the negated test stops NaN as well.
    if (!(length > 1e-4f)) return;
    direction /= length;
    // Walking and facing are separate components, and each is written only if the entity has it.
    if (MoveForward* move = world->TryGet<MoveForward>(entity)) move->forwardDirection = direction;
    if (OrientToward* orient = world->TryGet<OrientToward>(entity)) orient->direction = direction;
}

void SingleAlly::InflictDamage() {
    if (IsDead()) return;  // a blow still in the clip when it fell lands nowhere
    SceneEventHandler* hub = SceneEventHandler::Instance();
    if (!hub) return;
    const glm::vec3 at = Host().Position();
    // The blow is centred on the giant, not on its current target. Damage and physical push are
    // separate requests that share one radius.
    hub->CreateSplashHitAt(at, attackRadius, damagePerHit, DamageType::Physic, kBlowLifetime);
    hub->CreatePhysicSplashAt(at, attackRadius, kPhysicSplashForce);
}

void SingleAlly::Die() {
    SingleAgent::Die();
    // With the AI loop stopped, no later decision can change the state and start a new attack
    // loop.
    StopAILoop();
    // The attack loop goes too: a fallen giant raises no more blows.
    if (!attackRoutine.IsNull()) StopRoutine(attackRoutine);
    attackRoutine = {};
    if (engine::Animator* animator = AnimatorOf(anim)) animator->SetTrigger("dead");
    StartRoutine(DestroyLater());
}

engine::Routine SingleAlly::DestroyLater() {
    co_await engine::WaitSeconds{kDestroyDelay};
    engine::Destroy(Host());
}

// [SECTION] BarrierAlly

void BarrierAlly::TakeDamage(int /*damage*/) {
    // The amount is ignored: this side only shows the hit and keeps no health of its own.
    PlayScaleTween();
}

void BarrierAlly::PlayScaleTween() {
    if (ScaleTween* tween = scaler.Get()) tween->PlayTween();
}

void BarrierAlly::Die() {
    SingleAgent::Die();
    // Only the model is switched off; unlike the giant's death, this one starts no countdown to
    // destroy the host.
    if (engine::SceneObject* model = mainRenderer.Get()) model->SetActive(false);
}
