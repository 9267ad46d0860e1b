/*
 * Gives spawn tests a started engine whose default entity world is dropped and set up again with
 * the game's systems, then dropped once more after the engine's own teardown.
 */
#pragma once
// A game world hooked into the frame loop, fresh for every test.
#include <gtest/gtest.h>

#include "battle/ecs/GameSystemOrder.h"
#include "battle/ecs/WorldServices.h"
#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/World.h"
#include "support/EngineFixture.h"

namespace spawntest {

class GameSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::World::DestroyDefault();
        engine::InstallEngineModules();
        InstallGameEntityWorld();
        // The flag is static and outlives a world, so a test that ran CleanAll would otherwise
        // leave creation switched off.
        WorldEntityCleaner::AllowEntityCreation = true;
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::World::DestroyDefault();
    }
    engine::World& World() { return engine::World::Default(); }
};

}  // namespace spawntest
