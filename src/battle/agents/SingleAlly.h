#pragma once
// The scene-side allies linked to single entities: the giant, whose entity walks with the crowd
// systems while this agent picks a target once per AI tick and strikes it, and the barrier, a wall
// whose entity takes the hits while this agent wobbles and falls. Main thread, scaled time.
#include <vector>

#include "battle/agents/SingleAgent.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Entity.h"
#include "engine/routine/Routine.h"

namespace engine {
class World;
}
class ScaleTween;

// A waypoint the giant walks, in ascending order, while no grounded big enemy is left.
class SingleAllyKeyLocation : public engine::Component {
public:
    int order = 0;
};

class SingleAlly : public SingleAgent {
public:
    enum class AllyAIState { None = 0, Idle = 1, Search = 2, Follow = 3, Attack = 4 };
    static constexpr float kDestroyDelay = 5.0f;      // seconds the body stays after death
    static constexpr float kAttackPatience = 1.5f;    // seconds of attack before a lost target counts
    static constexpr float kPhysicSplashForce = 300.0f;
    static constexpr float kBlowLifetime = 0.05f;

    engine::World* world = nullptr;  // the default world, taken on the first frame
    engine::Entity entity;
    engine::Ref<engine::AnimatorComponent> anim;
    float baseSpeed = 0.0f;
    float aiFrequency = 1.0f;  // decisions per second
    float attackDistanceTreshold = 3.0f;
    engine::RoutineHandle aiRoutine, attackRoutine;
    AllyAIState currentAiState = AllyAIState::None;
    engine::Ref<engine::SceneObject> currentTarget;
    std::vector<engine::Ref<SingleAllyKeyLocation>> keyLocations;
    int lastKeyLocationIndex = 0;
    float restBetweenAttack = 2.0f;  // seconds between two attack triggers
    float damagePerHit = 0.0f;
    float attackRadius = 0.0f;
    float attackTimer = 0.0f;  // seconds spent in the attack state

    // The world and the key locations of the loaded scenes, by order (ties keep scene order).
    virtual void FirstFrameSetup();
    void Setup(engine::Entity linked, float hitDamage, float radius, float speed);
    // One frame later: Search, and the AI loop.
    void BeginBehaviour();
    void StartAILoop();
    void StopAILoop();
    void UpdateAI();
    void SetState(AllyAIState state);
    void FollowTarget(engine::SceneObject* target);
    // The blow, from the attack clip's event: a short splash and a push around the giant.
    void InflictDamage() override;
    void Die() override;
    void TakeDamage(float /*value*/) {}

    // The live grounded big enemy nearest to from (the first found wins ties), or null.
    static SingleEnemy* NearestGroundedEnemy(glm::vec3 from, float maxSquaredDistance);

protected:
    void OnFirstFrame() override { FirstFrameSetup(); }

private:
    bool TargetIsEnemyInReach() const;
    bool TargetIsKeyLocationInReach() const;
    bool TargetIsLostEnemy() const;
    bool InReach() const;
    void SetEntitySpeed(float speed);
    float AiPeriod();
    engine::Routine BeginLater();
    engine::Routine AILoop();
    engine::Routine AttackLoop();
    engine::Routine DestroyLater();
    bool periodFaultLogged = false;
};

class BarrierAlly : public SingleAgent {
public:
    engine::Ref<engine::SceneObject> mainRenderer;  // the wall model
    engine::Ref<ScaleTween> scaler;                  // the wobble

    void TakeDamage(int damage);
    // The damage systems wobble the wall through its link when an enemy hits it.
    void PlayScaleTween();
    void Die() override;
};
