/*
 * Gives the battle tests a fixture that builds on the spawn tests' scene, hands a hub its effect
 * and body templates and runs one frame before the test body starts. Tests then change entities,
 * run more frames and judge what the battle spawned by how many pooled copies are out. The hub and
 * the tests hold the same template references, and such a reference is what names a pool.
 */
#pragma once
// A game world in the frame loop with the battle's hub and simple effect and body templates.
#include <gtest/gtest.h>

#include "../spawn/SpawnTestSupport.h"
#include "battle/events/SceneEventHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "foundation/pool/ObjectTemplate.h"
#include "presentation/effects/DeadBodies.h"

namespace battletest {

inline TemplateRef Effect(const char* name) {
    return MakeTemplate(name, [](engine::SceneObject&) {});
}

class BattleTest : public spawntest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        exploded = MakeTemplate("Exploded", [](engine::SceneObject& o) { o.AddComponent<ExplodedEnemy>(); });
        fired = MakeTemplate("Fired",
                             [](engine::SceneObject& o) { o.AddComponent<FiredEnemy>().lifeTime = 2.0f; });
        horse = MakeTemplate("Horse", [](engine::SceneObject& o) {
            o.AddComponent<ExplodedEnemy>().offset = glm::vec3(0, 0, 1);
        });
        engine::SceneObject& host = engine::SceneObject::Create("SceneEventHandler");
        hub = &host.AddComponent<SceneEventHandler>();
        hub->explodedEnemiesTemplate = {exploded};
        hub->firedEnemyTemplate = fired;
        hub->horseEnemyTemplate = horse;
        hub->bigGroundHitFx = Effect("BigGround");
        hub->nukeHitFx = Effect("Nuke");
        hub->bigEnemyHitFx = Effect("BigEnemy");
        hub->groundFireFX = Effect("GroundFire");
        hub->treeFx = Effect("TreeFx");
        engine::FrameLoop::RunFrame();  // the hub's first frame: pools prewarmed
    }
    // Answers 0 both for a pool with nothing out and for a template without a pool, so a zero
    // alone does not show that the pool exists.
    size_t Out(const TemplateRef& t) {
        TimedObjectPool* pool = hub->PoolFor(t);
        return pool ? pool->OutCount() : 0;
    }
    TemplateRef exploded, fired, horse;
    SceneEventHandler* hub = nullptr;
};

}  // namespace battletest
