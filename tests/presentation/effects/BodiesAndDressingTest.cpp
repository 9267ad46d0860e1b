// Damage numbers, burning bodies, ragdoll switches, the money burst, the size animation and the
// mesh combiner's chunks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "foundation/pool/ObjectTemplate.h"
#include "presentation/effects/DeadBodies.h"
#include "presentation/effects/HitEffects.h"
#include "presentation/effects/MeshCombiner.h"
#include "presentation/effects/SceneDressing.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;

class BodiesAndDressingTest : public testsupport::EngineTest {
protected:
    // Runs the frames one at a time and updates the tweens by hand after each, with the delta
    // times that frame left behind. One StepFrames(n) call would give the tweens a single update
    // for the whole span.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::FrameLoop::StepFrames(1);
            engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        }
    }
    // Two equal keys with zero tangents make a curve that reads v anywhere from 0 to 1, so an
    // expected size doesn't depend on the moment the curve is sampled.
    static engine::AnimationCurve Flat(float v) {
        engine::AnimationCurve c;
        c.keys = {{0.0f, v, 0.0f, 0.0f}, {1.0f, v, 0.0f, 0.0f}};
        return c;
    }
};

TEST_F(BodiesAndDressingTest, ADamageNumberGrowsWithTheDamageAndHidesAfterItsLife) {
    SceneObject& root = SceneObject::Create("Number");
    SceneObject& scaler = SceneObject::Create("Scaler", root);
    HitDamageNumber& n = root.AddComponent<HitDamageNumber>();
    n.damageScaler = &scaler;
    // Damage 0 to 100 maps to scale 1 to 2: 50 lands half way at 1.5, while 500 and -5 are held at
    // the ends, 2 and 1.
    n.damageToScaleRemapper = {0.0f, 100.0f, 1.0f, 2.0f};
    n.scaleCurve = Flat(1.0f);
    for (auto [damage, scale] : {std::pair{50, 1.5f}, std::pair{500, 2.0f}, std::pair{-5, 1.0f}}) {
        n.SetValue(damage);
        EXPECT_FLOAT_EQ(scaler.LocalScale().x, scale) << damage;
    }
    n.SetDirection({0, 1, 0});
    // At 60 frames a second this is 0.33 s, inside the half second of life; the 12 frames further
    // down bring it to 0.53 s, just past it.
    Frames(20);
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_GT(root.Position().y, 0.2f) << "it rises";
    Frames(12);
    EXPECT_FALSE(root.ActiveSelf()) << "past its half second";
    EXPECT_EQ(root.LocalScale(), glm::vec3(0.0f));
}

TEST_F(BodiesAndDressingTest, ABurningBodyRunsForItsDelayThenStopsAndStaysFiveSeconds) {
    SceneObject& body = SceneObject::Create("Burning");
    MoveContinuouslyForward& run = body.AddComponent<MoveContinuouslyForward>();
    run.speed = 2.0f;
    // Switched off first, so that any movement measured below must have been started by
    // PlayFireDeath.
    run.SetEnabled(false);
    FiredEnemy& fired = body.AddComponent<FiredEnemy>();
    EXPECT_FLOAT_EQ(fired.lifeTime, 5.0f);
    fired.PlayFireDeath();
    // 90 frames are 1.5 s, and at speed 2 that gives z = 3. The next 120 bring the clock to 3.5 s,
    // but the run ends at 3 s, so z stays at 6 instead of reaching 7. The five seconds of life are
    // not over by then, so the body can still be read.
    Frames(90);
    EXPECT_NEAR(body.Position().z, 3.0f, 0.1f);
    Frames(120);
    EXPECT_FALSE(run.Enabled());
    EXPECT_NEAR(body.Position().z, 6.0f, 0.1f) << "stopped after three seconds";
}

TEST_F(BodiesAndDressingTest, RagdollSwitchesMakeBodiesSolidOrTriggers) {
    SceneObject& root = SceneObject::Create("Ragdoll");
    RagdollControl& control = root.AddComponent<RagdollControl>();
    std::vector<engine::SceneBody*> parts;
    // The parts join the root after the control does, so the control can't have collected them at
    // the moment it was added.
    for (int i = 0; i < 2; ++i) parts.push_back(&SceneObject::Create("Part", root).AddComponent<engine::SceneBody>());
    struct Case {
        bool value, force, trigger, kinematic;
    };
    // The rows cover every pair of value and force. Gravity follows value and kinematic is its
    // opposite; a part is a trigger when value is off or force is on. The same two bodies go
    // through all the rows, so each call must overwrite what the row before left.
    for (const Case& c : {Case{true, false, false, false}, Case{true, true, true, false}, Case{false, false, true, true},
                          Case{false, true, true, true}})
        {
        control.SetRagdollActive(c.value, c.force);
        for (engine::SceneBody* b : parts) {
            EXPECT_EQ(b->isTrigger, c.trigger);
            EXPECT_EQ(b->isKinematic, c.kinematic);
            EXPECT_EQ(b->useGravity, c.value);
        }
    }
}

TEST_F(BodiesAndDressingTest, AMoneyBlastCountsBucksAndRemovesEachModelAfterItsLife) {
    SceneObject& host = SceneObject::Create("Blast");
    MoneyBlast& blast = host.AddComponent<MoneyBlast>();
    blast.bucksValue = 5;
    blast.moneyModel = MakeTemplate("Bill", [](SceneObject& root) { root.AddComponent<engine::SceneBody>(); });
    int money = 0;
    // The money goes in by reference and is raised at once by count times value, 10 × 5 = 50,
    // without waiting for the models to disappear.
    blast.Blast(10, money);
    EXPECT_EQ(money, 50);
    EXPECT_EQ(host.Children().size(), 10u);
    // The two checks bracket the life of a model: after 55 frames (0.92 s) all ten are still
    // children of the host, after 65 (1.08 s) none is.
    Frames(55);
    EXPECT_EQ(host.Children().size(), 10u);
    Frames(10);
    EXPECT_EQ(host.Children().size(), 0u);
}

TEST_F(BodiesAndDressingTest, SizeAnimationModesAndPresetsByName) {
    SceneObject& host = SceneObject::Create("Sized");
    host.SetLocalScale({1, 2, 3});
    SizeAnimation& size = host.AddComponent<SizeAnimation>();
    size.curve = {Flat(0.0f), Flat(0.0f), Flat(0.0f)};
    size.Play(true);
    // Step is called directly with 0.1 s, so this test runs no frames and its timing depends only
    // on these calls.
    size.Step(0.1f);
    EXPECT_EQ(host.LocalScale(), glm::vec3(1, 2, 3)) << "ADD with zero keeps the size";
    SizeAnimationPreset doubled;
    doubled.name = "Double";
    doubled.curve = {Flat(2.0f), Flat(2.0f), Flat(2.0f)};
    doubled.mode = SizeAnimationPreset::Mode::MULTIPLY;
    // A one-shot, because the end event and the restored size checked below belong to an animation
    // that finishes.
    doubled.loop = false;
    SizeAnimationPreset other;
    other.name = "Other";
    // The list is filled with the addresses of two locals, so both must live as long as the
    // component may use them. The wanted preset comes second, so taking the first entry instead of
    // matching the name would fail the next check.
    size.presets = {&other, &doubled};
    size.Play(std::string("Double"));
    size.Step(0.1f);
    // The factor 2 applies to the authored size (1, 2, 3) on each axis.
    EXPECT_EQ(host.LocalScale(), glm::vec3(2, 4, 6));
    size.Play(std::string("Nope"));
    EXPECT_EQ(size.mode, SizeAnimationPreset::Mode::MULTIPLY) << "an unknown name changes nothing";
    int ends = 0;
    size.onAnimationEnd.Subscribe([&] { ++ends; });
    // With the 0.1 s stepped before, this makes 1.3 s, beyond the curves' last key at 1. The steps
    // left over after the end must not raise the event again.
    for (int i = 0; i < 12; ++i) size.Step(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(size.IsPlaying());
    EXPECT_EQ(host.LocalScale(), glm::vec3(1, 2, 3)) << "a finished one-shot puts the size back";
}

TEST_F(BodiesAndDressingTest, ChunksHoldAtMost65534VerticesInOrder) {
    using Chunks = std::vector<std::vector<std::size_t>>;
    // 30000 + 30000 = 60000 fits, but another 10000 would make 70000, so index 2 opens a new
    // chunk. The results are indices into the input, not vertex counts.
    EXPECT_EQ(MeshCombiner::Chunks({30000, 30000, 10000}), (Chunks{{0, 1}, {2}}));
    EXPECT_EQ(MeshCombiner::Chunks({30000, 35000}), (Chunks{{0, 1}}));
    // The limit itself is allowed: 65534 fills a chunk exactly, and a single vertex more starts
    // the next one.
    EXPECT_EQ(MeshCombiner::Chunks({65534, 1}), (Chunks{{0}, {1}}));
    // A mesh that is over the limit by itself is neither split nor dropped; it gets a chunk of its
    // own.
    EXPECT_EQ(MeshCombiner::Chunks({70000, 10}), (Chunks{{0}, {1}})) << "no empty first chunk";
    EXPECT_TRUE(MeshCombiner::Chunks({}).empty());
}

TEST_F(BodiesAndDressingTest, TheCombinerMergesByMaterialAndSwitchesTheSourcesOff) {
    // The render assets are shared by the whole process, so they are emptied at both ends of the
    // test to keep its meshes away from other tests.
    engine::RenderAssets::Main().Clear();
    const engine::MeshId box = engine::RenderAssets::Main().AddMesh(engine::MakeBox());
    const engine::MaterialPtr stone = engine::MakeMaterial("Stone"), wood = engine::MakeMaterial("Wood");
    SceneObject& root = SceneObject::Create("Scenery");
    // Inactive while the sources are added. Switching the root on and stepping one frame then lets
    // the combiner work with its tag and the whole scenery in place.
    root.SetActive(false);
    MeshCombiner& combiner = root.AddComponent<MeshCombiner>();
    combiner.ignoredTag = "Respawn";
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = SceneObject::Create("Stone", root);
        o.SetLocalPosition({float(i) * 2.0f, 0, 0});
        o.AddComponent<engine::MeshRenderer>(box, stone);
    }
    SceneObject& plank = SceneObject::Create("Plank", root);
    plank.AddComponent<engine::MeshRenderer>(box, wood);
    SceneObject& kept = SceneObject::Create("Kept", root);
    // Shares the mesh and material of the stones, so only its tag can keep it out of the combined
    // mesh.
    kept.SetTag("Respawn");
    kept.AddComponent<engine::MeshRenderer>(box, stone);
    root.SetActive(true);
    engine::FrameLoop::StepFrames(1);
    SceneObject* stones = root.FindChild("[Stone] Combined Mesh");
    ASSERT_NE(stones, nullptr);
    EXPECT_NE(root.FindChild("[Wood] Combined Mesh"), nullptr);
    // Three boxes' worth of vertices and not four: the tagged object uses the same stone but adds
    // nothing.
    EXPECT_EQ(engine::RenderAssets::Main().Mesh(stones->GetComponent<engine::MeshRenderer>().mesh)->vertices.size(),
              3 * engine::RenderAssets::Main().Mesh(box)->vertices.size());
    EXPECT_FALSE(plank.GetComponent<engine::MeshRenderer>().Enabled());
    EXPECT_TRUE(kept.GetComponent<engine::MeshRenderer>().Enabled()) << "the ignored tag stays";
    // Two materials in another order share a key; one used twice takes the next position's key.
    EXPECT_EQ(combiner.GetSharedMaterialsMask({stone.get(), wood.get()}),
              combiner.GetSharedMaterialsMask({wood.get(), stone.get()}));
    EXPECT_EQ(combiner.GetSharedMaterialsMask({stone.get(), stone.get()}),
              combiner.GetSharedMaterialsMask({wood.get()}));
    engine::RenderAssets::Main().Clear();
}

}  // namespace
