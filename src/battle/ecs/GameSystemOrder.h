#pragma once
// The fixed frame order of the game's entity systems, kept as data: every row of the table, with
// the system's type once it exists in the code. Rows of systems not built yet are kept (type 0) so
// the table reads whole; they are skipped when the order is given to a world.
#include <span>
#include <vector>

#include "engine/ecs/World.h"

enum class SystemThread { MainThread, OneWorkerJob, ParallelJobs, Platform };

struct GameSystemStep {
    int step = 0;  // 0: the start of the frame (initialization group); 27: the physics step
    const char* name = "";
    SystemThread runsOn = SystemThread::MainThread;
    int after = 0;                  // the step this one is constrained after, 0 for none
    engine::SystemTypeId type = 0;  // 0 when the system does not exist yet
    bool physicsStep = false;
};

// The 29 rows plus the start-of-frame removal; built on first use.
std::span<const GameSystemStep> GameSystemOrder();

// Registers every existing game system for automatic creation in the default world.
void RegisterGameSystems();

// Gives the table to a world: the removal system in the initialization group, the rest (with the
// physics step in its place) in the simulation group.
void ApplyGameSystemOrder(engine::World& world);

// Start-up, after engine::InstallEngineModules (which puts the two groups into the frame): registers
// the game's systems, creates them in the default world and applies the order. Safe to call again.
void InstallGameEntityWorld();
