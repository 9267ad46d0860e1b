/*
 * Plays the scene side of a big enemy: gauge, attack rhythm, blows on the protected zone and
 * death. The attack loop only sets an animation trigger; the damage lands when the clip's Attack
 * event reaches the receiver, which calls InflictDamage on its agent. Setup has to come before the
 * first blow, because it finds the zone and sets the damage. Death ends the attack and gauge
 * routines before it tells its listeners and starts the delayed destruction.
 */
#include "battle/agents/SingleAgent.h"

#include "battle/player/PlayerProtectedZone.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "presentation/widgets/GaugeUI.h"

// [SECTION] SingleAgentAnimationEvent

void SingleAgentAnimationEvent::Attack() {
    if (SingleAgent* a = agent.Get()) a->InflictDamage();
    onAttack.Invoke();
}

void SingleAgentAnimationEvent::OnAnimationEvent(const engine::ClipEvent& event) {
    if (event.functionName == "Attack") Attack();
}

// [SECTION] SingleEnemy

void SingleEnemy::Setup(int health, int damagePerHitToZone, bool spawnKey) {
    (void)spawnKey;  // the enemy spawner has already handed the key to the entity (CrowdKeyCarrier)
    playerZone = engine::FindFirst<PlayerProtectedZone>();
    if (engine::SceneObject* canvas = uiCanvas.Get()) canvas->SetActive(false);
    if (Tinkerkit::UI::GaugeUI* g = gauge.Get()) {
        g->Init(static_cast<float>(health), static_cast<float>(health));
        g->UpdateBar(static_cast<float>(health));
        // A repeated Setup restarts the delay; otherwise the older routine would show the canvas
        // too early.
        if (!gaugeRoutine.IsNull()) StopRoutine(gaugeRoutine);
        gaugeRoutine = StartRoutine(ShowGaugeAfterDelay());
    }
    damagePerHit = damagePerHitToZone;
}

engine::Routine SingleEnemy::ShowGaugeAfterDelay() {
    co_await engine::WaitSeconds{delayGaugeActivation};
    // The wait is over, so the handle is cleared and a later Die or Setup does not try to stop
    // this routine.
    gaugeRoutine = {};
    // Die stops this routine; a dead enemy stays bare even if it was not stopped.
    if (IsDead()) co_return;
    if (engine::SceneObject* canvas = uiCanvas.Get()) canvas->SetActive(true);
}

void SingleEnemy::SetHealth(float health) {
    if (Tinkerkit::UI::GaugeUI* g = gauge.Get()) g->UpdateBar(health);
}

void SingleEnemy::Attack() {
    // Calls made during an attack are ignored, so they neither restart the rhythm nor add an extra
    // trigger.
    if (isAttacking) return;
    if (!loopAttack.IsNull()) StopRoutine(loopAttack);
    loopAttack = StartRoutine(AttackLoop());
    isAttacking = true;
}

engine::Routine SingleEnemy::AttackLoop() {
    for (;;) {
        if (engine::AnimatorComponent* a = anim.Get()) a->Get().SetTrigger("attack");
        co_await engine::WaitSeconds{restBetweenAttack};
    }
}

void SingleEnemy::InflictDamage() {
    if (PlayerProtectedZone* zone = playerZone.Get()) zone->BigEnemyDamage(damagePerHit, Host().Position());
}

void SingleEnemy::StopAttack() {
    if (!loopAttack.IsNull()) StopRoutine(loopAttack);
    loopAttack = {};
    isAttacking = false;
}

void SingleEnemy::Die() {
    SingleAgent::Die();
    // Ending the loop before the dead trigger is set keeps a new attack trigger from following it.
    StopAttack();
    if (!gaugeRoutine.IsNull()) StopRoutine(gaugeRoutine);
    gaugeRoutine = {};
    if (engine::AnimatorComponent* a = anim.Get()) a->Get().SetTrigger("dead");
    if (engine::SceneObject* canvas = uiCanvas.Get()) canvas->SetActive(false);
    // Listeners are called before the destruction countdown starts, so they can still read the
    // host's position, as ExplodeOnDeath does.
    OnDeath.Invoke(this);
    StartRoutine(DestroyLater());
}

engine::Routine SingleEnemy::DestroyLater() {
    co_await engine::WaitSeconds{kDestroyDelay};
    engine::Destroy(Host());
}

void SingleEnemy::RemoveImmediately() {
    engine::Destroy(Host());
}

void SingleEnemy::SetAnimSpeed(float value) {
    if (engine::AnimatorComponent* a = anim.Get()) a->Get().speed = value;
}
