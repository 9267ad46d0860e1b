#pragma once
// A fresh process state with the game's world, the hub and its pools, on one core.
#include <tbb/global_control.h>

#include "battle/ecs/GameSystemOrder.h"
#include "battle/ecs/WorldServices.h"
#include "battle/events/SceneEventHandler.h"
#include "content/BattleContent.h"
#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/World.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/time/FrameLoop.h"

namespace bench {

struct BattleWorld {
    tbb::global_control oneCore{tbb::global_control::max_allowed_parallelism, 1};
    BattleWorld() {
        engine::Runtime::ResetForTests();
        // One entity world for the process: the collision world keeps its query for the world it
        // last stepped, and a new world may take the old one's address.
        if (engine::World::HasDefault()) engine::World::Default().DestroyAllEntities();
        engine::InstallEngineModules();
        InstallGameEntityWorld();
        WorldEntityCleaner::AllowEntityCreation = true;
        engine::CollisionWorld::Default().Reset();
        engine::CollisionWorld::Default().SetJobMode(engine::JobMode::Sequential);
        engine::SceneObject::Create("WorldEntityCleaner").AddComponent<WorldEntityCleaner>();
        hub = &content::BuildBattleEffects();
        content::BuildBattlefieldBodies();
        engine::FrameLoop::RunFrame();  // first frames: pools prewarmed, field bodies made
    }
    ~BattleWorld() {
        engine::Runtime::ResetForTests();
        engine::World::Default().DestroyAllEntities();
        engine::CollisionWorld::Default().Attach(engine::World::Default());  // the step as installed
    }
    SceneEventHandler* hub = nullptr;
};

}  // namespace bench
