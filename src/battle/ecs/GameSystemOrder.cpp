/*
 * Holds the frame's system sequence as one table and installs it into the default world.
 * InstallGameEntityWorld registers the system types, has the world create them, then hands over
 * the order that ApplyGameSystemOrder derives from the table. The first row goes to the
 * initialization group and the others to simulation, in the order they are written. A new system
 * needs both a registration and a row here, since the two lists are kept by hand.
 */
#include "battle/ecs/GameSystemOrder.h"

#include "battle/damage/CrowdDamageSystems.h"
#include "battle/damage/ProjectileSystems.h"
#include "battle/ecs/CoreSystems.h"
#include "battle/environment/EnvironmentSystems.h"
#include "battle/hybrid/SyncSystems.h"
#include "battle/physics/ContactEventSystems.h"
#include "battle/projectile/AddForceSystem.h"
#include "battle/zone/ZoneSystems.h"
#include "engine/ecs/System.h"

namespace {

using T = SystemThread;

// Row position decides the run order; ApplyGameSystemOrder reads the step number only to tell step
// 0 from the rest. The thread column and the number after it do not reach the world from here.
// Where that number is not 0 it names an earlier step, as 24 names 23: the collision solver
// consumes the flags its event stage has just set, so such a pair must keep its order.
std::vector<GameSystemStep> BuildOrder() {
    using engine::SystemTypeOf;
    // Some results cross into the next frame. TimedDestroySystem at step 5 marks an expired
    // entity, which still passes through the later steps and goes at step 0 of the next frame.
    // SinusoidMovementSystem at step 10 writes directions that MoveForwardSystem at step 2 and
    // OrientTowardSystem at step 4 have already read, so they act on them one frame later. Moving
    // one of these rows changes that delay.
    return {
        {0, "RemoveDestroyedEntitiesSystem", T::MainThread, 0, SystemTypeOf<RemoveDestroyedEntitiesSystem>()},
        {1, "AddForceSystem", T::OneWorkerJob, 0, SystemTypeOf<AddForceSystem>()},
        {2, "MoveForwardSystem", T::MainThread, 0, SystemTypeOf<MoveForwardSystem>()},
        {3, "RangeAttackSystem", T::MainThread, 0, SystemTypeOf<RangeAttackSystem>()},
        {4, "OrientTowardSystem", T::OneWorkerJob, 0, SystemTypeOf<OrientTowardSystem>()},
        {5, "TimedDestroySystem", T::ParallelJobs, 0, SystemTypeOf<TimedDestroySystem>()},
        {6, "BigEnemyHealthSystem", T::MainThread, 0, SystemTypeOf<BigEnemyHealthSystem>()},
        {7, "SplashHitSolverSystem", T::ParallelJobs, 0, SystemTypeOf<SplashHitSolverSystem>()},
        {8, "AllyTriggerEventSystem", T::OneWorkerJob, 0, SystemTypeOf<AllyTriggerEventSystem>()},
        {9, "ProjectileUpdateSystem", T::MainThread, 0, SystemTypeOf<ProjectileUpdateSystem>()},
        {10, "SinusoidMovementSystem", T::OneWorkerJob, 0, SystemTypeOf<SinusoidMovementSystem>()},
        {11, "TreeTriggerEventSystem", T::OneWorkerJob, 0, SystemTypeOf<TreeTriggerEventSystem>()},
        {12, "EnemyTriggerEventSystem", T::OneWorkerJob, 0, SystemTypeOf<EnemyTriggerEventSystem>()},
        {13, "AllyTriggerSolverSystem", T::MainThread, 12, SystemTypeOf<AllyTriggerSolverSystem>()},
        {14, "TreeTriggerSolverSystem", T::MainThread, 11, SystemTypeOf<TreeTriggerSolverSystem>()},
        {15, "PhysicSplashSolverSystem", T::ParallelJobs, 0, SystemTypeOf<PhysicSplashSolverSystem>()},
        {16, "PhysicBendSolverSystem", T::MainThread, 15, SystemTypeOf<PhysicBendSolverSystem>()},
        {17, "ShieldCollisionEventSystem", T::OneWorkerJob, 0, SystemTypeOf<ShieldCollisionEventSystem>()},
        {18, "SyncTranformToEntitySystem", T::MainThread, 0, SystemTypeOf<SyncTranformToEntitySystem>()},
        {19, "ShieldCollisionSolverSystem", T::MainThread, 17, SystemTypeOf<ShieldCollisionSolverSystem>()},
        {20, "SyncEntityToTransformSystem", T::MainThread, 0, SystemTypeOf<SyncEntityToTransformSystem>()},
        {21, "ProjectileExpireSolverSystem", T::OneWorkerJob, 0,
         SystemTypeOf<ProjectileExpireSolverSystem>()},
        // One worker job per queued batch, chained; run in queue order on the main thread for now.
        {22, "ControlEntityBatchSpeedSystem", T::OneWorkerJob, 0,
         SystemTypeOf<ControlEntityBatchSpeedSystem>()},
        {23, "ProjectileCollisionEventSystem", T::OneWorkerJob, 0,
         SystemTypeOf<ProjectileCollisionEventSystem>()},
        {24, "ProjectileCollisionSolverSystem", T::MainThread, 23,
         SystemTypeOf<ProjectileCollisionSolverSystem>()},
        {25, "ProtectedZoneTriggerEventSystem", T::OneWorkerJob, 0,
         SystemTypeOf<ProtectedZoneTriggerEventSystem>()},
        {26, "ProtectedZoneTriggerSolverSystem", T::MainThread, 0,
         SystemTypeOf<ProtectedZoneTriggerSolverSystem>()},
        // Build physics world, step, export, transform update, physics end of frame.
        {27, "PhysicsStep", T::Platform, 0, 0, true},
        {28, "TriggerEventsSystem", T::ParallelJobs, 27, SystemTypeOf<TriggerEventsSystem>()},
        {29, "CollisionEventsSystem", T::ParallelJobs, 27, SystemTypeOf<CollisionEventsSystem>()},
    };
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned span
// stays valid and repeated calls share the same rows.
std::span<const GameSystemStep> GameSystemOrder() {
    static const std::vector<GameSystemStep> order = BuildOrder();
    return order;
}

// The sequence of these calls is not the update order, which comes from the table. The types match
// the table's rows one for one, apart from the physics step, which has no system type to register.
void RegisterGameSystems() {
    using engine::SystemRegistry;
    SystemRegistry::Register<RemoveDestroyedEntitiesSystem>("RemoveDestroyedEntitiesSystem");
    SystemRegistry::Register<MoveForwardSystem>("MoveForwardSystem");
    SystemRegistry::Register<OrientTowardSystem>("OrientTowardSystem");
    SystemRegistry::Register<TimedDestroySystem>("TimedDestroySystem");
    SystemRegistry::Register<SinusoidMovementSystem>("SinusoidMovementSystem");
    SystemRegistry::Register<ControlEntityBatchSpeedSystem>("ControlEntityBatchSpeedSystem");
    SystemRegistry::Register<TriggerEventsSystem>("TriggerEventsSystem");
    SystemRegistry::Register<CollisionEventsSystem>("CollisionEventsSystem");
    SystemRegistry::Register<AddForceSystem>("AddForceSystem");
    SystemRegistry::Register<RangeAttackSystem>("RangeAttackSystem");
    SystemRegistry::Register<BigEnemyHealthSystem>("BigEnemyHealthSystem");
    SystemRegistry::Register<SplashHitSolverSystem>("SplashHitSolverSystem");
    SystemRegistry::Register<AllyTriggerEventSystem>("AllyTriggerEventSystem");
    SystemRegistry::Register<ProjectileUpdateSystem>("ProjectileUpdateSystem");
    SystemRegistry::Register<EnemyTriggerEventSystem>("EnemyTriggerEventSystem");
    SystemRegistry::Register<AllyTriggerSolverSystem>("AllyTriggerSolverSystem");
    SystemRegistry::Register<ShieldCollisionEventSystem>("ShieldCollisionEventSystem");
    SystemRegistry::Register<ShieldCollisionSolverSystem>("ShieldCollisionSolverSystem");
    SystemRegistry::Register<ProjectileExpireSolverSystem>("ProjectileExpireSolverSystem");
    SystemRegistry::Register<ProjectileCollisionEventSystem>("ProjectileCollisionEventSystem");
    SystemRegistry::Register<ProjectileCollisionSolverSystem>("ProjectileCollisionSolverSystem");
    SystemRegistry::Register<ProtectedZoneTriggerEventSystem>("ProtectedZoneTriggerEventSystem");
    SystemRegistry::Register<ProtectedZoneTriggerSolverSystem>("ProtectedZoneTriggerSolverSystem");
    SystemRegistry::Register<SyncTranformToEntitySystem>("SyncTranformToEntitySystem");
    SystemRegistry::Register<SyncEntityToTransformSystem>("SyncEntityToTransformSystem");
    SystemRegistry::Register<TreeTriggerEventSystem>("TreeTriggerEventSystem");
    SystemRegistry::Register<TreeTriggerSolverSystem>("TreeTriggerSolverSystem");
    SystemRegistry::Register<PhysicSplashSolverSystem>("PhysicSplashSolverSystem");
    SystemRegistry::Register<PhysicBendSolverSystem>("PhysicBendSolverSystem");
}

// Splits the table into one list per group while keeping the row order within each.
// RemoveDestroyedEntitiesSystem names Initialization as its own group too, so its row must keep
// step 0 for the two to agree.
void ApplyGameSystemOrder(engine::World& world) {
    std::vector<engine::SystemOrderEntry> initialization;
    std::vector<engine::SystemOrderEntry> simulation;
    for (const GameSystemStep& row : GameSystemOrder()) {
        // Tested before the type, because the physics row carries type 0 and the next check would
        // drop it, leaving the simulation list without its physics step.
        if (row.physicsStep) {
            simulation.push_back(engine::SystemOrderEntry::PhysicsStep());
            continue;
        }
        // A row without a system type has nothing to run and is left out of both lists.
        if (row.type == 0) continue;
        engine::SystemOrderEntry entry{engine::SystemOrderEntry::Kind::System, row.type};
        (row.step == 0 ? initialization : simulation).push_back(entry);
    }
    // Each list is handed over whole in a single call, so both must be complete before this point.
    world.SetOrder(engine::SystemGroup::Initialization, std::move(initialization));
    world.SetOrder(engine::SystemGroup::Simulation, std::move(simulation));
}

// The order of these steps matters: the world creates its systems from what has been registered,
// so registration comes first, and the sequence is applied once the systems it refers to have been
// created.
void InstallGameEntityWorld() {
    RegisterGameSystems();
    engine::World& world = engine::World::Default();
    world.CreateRegisteredSystems();
    ApplyGameSystemOrder(world);
}
