/*
 * Tests two ways of reusing objects: pools per template that hand copies out and take them back,
 * and effect rings that go round a fixed set of instances. The pool stores are static, so they are
 * reset around the tests that use them; the rings belong to pooler components on scene objects.
 * Delays are measured by running frames of 1/60 s, which turns a time such as 0.5 s into 30
 * frames. Bullet, the shared template, counts activations and has a pose of its own, so a hand-out
 * without a position can be recognised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/FrameLoop.h"
#include "foundation/pool/EffectPoolers.h"
#include "foundation/pool/Stockpile.h"
#include "support/EngineFixture.h"

using CorvaneTools::Stockpile::Stockpile;
using engine::FrameLoop;
using engine::SceneObject;

namespace {

// Counts how often its object was switched on.
class EnableCounter : public engine::Component {
public:
    int enables = 0;

protected:
    // Runs on each activation, so an object switched off and on again while showing counts twice.
    void OnEnabled() override { ++enables; }
};

// Stands in for the number text on a template and records what the pooler passes through
// IDamageNumber. The starting -1 tells a value that was not set from a real one.
class FakeNumber : public engine::Component, public IDamageNumber {
public:
    int value = -1;
    glm::vec3 direction{0};
    float distance = -1;
    void SetValue(int v) override { value = v; }
    void SetDirection(glm::vec3 d) override { direction = d; }
    void SetDistanceScaleFactor(float f) override { distance = f; }
};

void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::RunFrame();
}

class StockpileTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store outlives a single test, so copies and counts from an earlier one have to go
        // first.
        Stockpile::Store().Reset();
        bullet = MakeTemplate("Bullet", [](SceneObject& o) {
            o.AddComponent<EnableCounter>();
            o.SetLocalPosition({1, 2, 3});
        });
    }
    void TearDown() override {
        // The copies are scene objects, so the store lets go of them before the engine is torn
        // down.
        Stockpile::Store().Reset();
        EngineTest::TearDown();
    }
    TemplateRef bullet;
};

TEST_F(StockpileTest, HandsOutTakesBackAndReusesTheOldestCopy) {
    Stockpile::SetPoolSize(bullet, 3);
    SceneObject* folder = Stockpile::Store().Folder(bullet.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->Name(), "[3] Bullet");
    EXPECT_EQ(folder->Parent()->Name(), "Stockpile (Singleton)");
    EXPECT_TRUE(folder->Root().IsKeptAcrossLoads());
    EXPECT_EQ(Stockpile::Store().FreeCount(bullet.get()), 3u);

    Stockpile::SetPoolSize(bullet, 10);  // the pool exists: nothing happens
    EXPECT_EQ(Stockpile::Store().FreeCount(bullet.get()), 3u);

    SceneObject* first = Stockpile::Instantiate(bullet, glm::vec3(7, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(first->Position(), glm::vec3(7, 0, 0));
    EXPECT_EQ(Stockpile::Store().InUseCount(bullet.get()), 1u);
    // Taking the first copy leaves two in the queue, and the return puts it behind them. The next
    // three hand-outs are therefore the two unused copies and then this one.
    Stockpile::Destroy(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), folder);
    // First in, first out: the two never used come before the one just returned.
    SceneObject* a = Stockpile::Instantiate(bullet);
    SceneObject* b = Stockpile::Instantiate(bullet);
    SceneObject* c = Stockpile::Instantiate(bullet);
    EXPECT_NE(a, first);
    EXPECT_NE(b, first);
    EXPECT_EQ(c, first);
    EXPECT_EQ(a->Position(), glm::vec3(1, 2, 3));  // the template's own pose
    // An empty queue makes one more; the folder counts every copy ever made.
    auto* counter = Stockpile::Instantiate<EnableCounter>(bullet);
    ASSERT_NE(counter, nullptr);
    // All three copies are out at this point, so the request made a fourth and the name was
    // updated from 3 to 4.
    EXPECT_EQ(folder->Name(), "[4] Bullet");
}

TEST_F(StockpileTest, AnExistingEmptyPoolIsNotSized) {
    // Creates the pool with no copies in it. Sizing asks whether the pool exists and not how full
    // it is, so a size has to be set before anything else creates the pool.
    Stockpile::CreatePool(bullet);
    Stockpile::SetPoolSize(bullet, 10);
    EXPECT_EQ(Stockpile::Store().FreeCount(bullet.get()), 0u);
}

TEST_F(StockpileTest, ReturningAStrangerLogsAndDestroysIt) {
    SceneObject& stranger = SceneObject::Create("Stranger");
    engine::ScopedLogCapture log;
    Stockpile::Destroy(&stranger);
    EXPECT_TRUE(log.ContainsSubstring("Stranger: its template was not found"));
    // The object is still destroyed although no pool knows it. ObjectPooler treats the same case
    // differently and leaves the object alive.
    EXPECT_TRUE(stranger.IsDestroying());
    Stockpile::Destroy(static_cast<SceneObject*>(nullptr));
    EXPECT_TRUE(log.Contains("The object you want to destroy is null"));
}

TEST_F(StockpileTest, DestroyedFreeCopiesAreSkipped) {
    Stockpile::SetPoolSize(bullet, 2);
    SceneObject* gone = Stockpile::Instantiate(bullet);
    Stockpile::Destroy(gone);
    // The queue is now the unused copy followed by the dead one. The first request gets the unused
    // copy; the second passes over the dead entry and makes a new object.
    engine::DestroyImmediate(*gone);  // destroyed by others while free
    SceneObject* x = Stockpile::Instantiate(bullet);
    SceneObject* y = Stockpile::Instantiate(bullet);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_NE(x, y);
    EXPECT_TRUE(x->ActiveSelf() && y->ActiveSelf());
}

TEST_F(StockpileTest, DelayedReturnIsCancelledByAClearAnEarlyReturnOrANewHandOut) {
    // Cleared before the timer: returned by the clear, the timer never runs.
    SceneObject* obj = Stockpile::Instantiate(bullet);
    Stockpile::Destroy(obj, 5.0f);
    EXPECT_TRUE(Stockpile::Store().HasPendingReturn(*obj));
    // Clearing takes back copies still in use, and it has to cancel their timers too, or the 5 s
    // timer would later act on a copy with a new user.
    Stockpile::ClearAllPools();
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_FALSE(Stockpile::Store().HasPendingReturn(*obj));

    // Returned early, handed out again: the old timer must not take it from its new user.
    SceneObject* again = Stockpile::Instantiate(bullet);
    ASSERT_EQ(again, obj);
    Stockpile::Destroy(again, 0.5f);
    Stockpile::Destroy(again);
    SceneObject* reused = Stockpile::Instantiate(bullet);
    ASSERT_EQ(reused, obj);
    // One second, well past the 0.5 s of the timer that the early return cancelled.
    Frames(60);
    EXPECT_TRUE(reused->ActiveSelf());
    EXPECT_EQ(Stockpile::Store().InUseCount(bullet.get()), 1u);

    // A second delayed return replaces the first: one return, at the later time.
    Stockpile::Destroy(reused, 0.2f);
    Stockpile::Destroy(reused, 0.5f);
    // 20 frames are past the first delay of 12 frames but short of the second at 30, so the object
    // must still be showing. The 15 frames below bring the total to 35.
    Frames(20);
    EXPECT_TRUE(reused->ActiveSelf());
    Frames(15);
    EXPECT_FALSE(reused->ActiveSelf());
    EXPECT_EQ(Stockpile::Store().FreeCount(bullet.get()), 1u);
}

TEST_F(StockpileTest, ClearPoolReturnsLiveCopiesAndDropsDestroyedOnes) {
    SceneObject* a = Stockpile::Instantiate(bullet);
    SceneObject* b = Stockpile::Instantiate(bullet);
    // Destroyed while in use, so the pool still lists it. Clearing drops the entry instead of
    // queueing it, which is why one free copy is left and not two.
    engine::DestroyImmediate(*b);
    Stockpile::ClearPool(bullet);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(Stockpile::Store().InUseCount(bullet.get()), 0u);
    EXPECT_EQ(Stockpile::Store().FreeCount(bullet.get()), 1u);
}

TEST_F(StockpileTest, ObjectPoolerRefusesNullAndReleases) {
    using CorvaneTools::Core::DesignPatterns::ObjectPooler;
    // ObjectPooler has a store apart from the one the fixture resets, so this test clears it at
    // the start and at the end.
    ObjectPooler::Store().Reset();
    SceneObject* obj = ObjectPooler::Instantiate(bullet);
    ObjectPooler::Destroy(obj, 1.0f);
    // Takes the object back at once although its delayed return of one second is still waiting.
    ObjectPooler::ReleaseAllPoolsObjects();
    EXPECT_FALSE(obj->ActiveSelf());
    engine::ScopedLogCapture log;
    ObjectPooler::Destroy(nullptr);
    EXPECT_TRUE(log.Contains("The object you want to destroy is null"));
    ObjectPooler::Store().Reset();
}

TEST_F(StockpileTest, ObjectPoolerRefusesAStrangerAndLeavesItAlive) {
    using CorvaneTools::Core::DesignPatterns::ObjectPooler;
    ObjectPooler::Store().Reset();
    SceneObject& stranger = SceneObject::Create("Stranger");
    engine::ScopedLogCapture log;
    ObjectPooler::Destroy(&stranger);
    // A stranger gets the same message as a null pointer, so the log text alone does not tell the
    // two cases apart.
    EXPECT_TRUE(log.Contains("The object you want to destroy is null"));
    EXPECT_FALSE(log.ContainsSubstring("its template was not found"));
    EXPECT_FALSE(stranger.IsDestroying());
    ObjectPooler::Store().Reset();
}

// [SECTION] Effect rings

class PoolerTest : public testsupport::EngineTest {
protected:
    // Builds a pooler on an inactive host, because size and template are read on activation: added
    // to an active host, the component would start before they are set. The host owns the pooler,
    // so the returned reference is good while that object lives.
    template <class P>
    P& MakePooler(int size, TemplateRef source) {
        SceneObject& host = SceneObject::Create("Pooler");
        host.SetActive(false);
        P& pooler = host.AddComponent<P>();
        pooler.poolSize = size;
        pooler.template_ = std::move(source);
        host.SetActive(true);
        return pooler;
    }
    // Member initialisers run when the fixture is constructed, so both templates are made before
    // SetUp, unlike the bullet of StockpileTest.
    TemplateRef effect = MakeTemplate("Hit", [](SceneObject& o) { o.AddComponent<EnableCounter>(); });
    TemplateRef number = MakeTemplate("Number", [](SceneObject& o) { o.AddComponent<FakeNumber>(); });
};

TEST_F(PoolerTest, TheRingStartsWithTheSecondObjectAndRestartsShowingOnes) {
    auto& pooler = MakePooler<EnemyHitPooler>(3, effect);
    ASSERT_EQ(pooler.instancePool.size(), 3u);
    std::vector<SceneObject*> ring;
    for (auto& r : pooler.instancePool) ring.push_back(r.Get());
    for (SceneObject* o : ring) EXPECT_FALSE(o->ActiveSelf());
    // The position moves on before it is used, so a ring of three starts at 1, then gives 2, wraps
    // to 0 and reaches 1 again on the fourth call.
    const int order[] = {1, 2, 0, 1};
    for (int expected : order) EXPECT_EQ(pooler.CreateInstance(glm::vec3(0)), ring[size_t(expected)]);
    // Object 1 was handed out twice while showing: switched off and on again.
    EXPECT_EQ(ring[1]->GetComponent<EnableCounter>().enables, 2);
    EXPECT_EQ(EnemyHitPooler::Instance(), &pooler);
}

TEST_F(PoolerTest, AnEmptyRingHandsOutNothing) {
    // Zero and negative sizes both leave the ring without entries. The call then returns null
    // instead of picking an index, so callers have to expect null.
    auto& none = MakePooler<EnemyHitPooler>(0, effect);
    EXPECT_EQ(none.CreateInstance(glm::vec3(0)), nullptr);
    auto& negative = MakePooler<PlayerZoneHitPooler>(-4, effect);
    EXPECT_EQ(negative.CreateInstance(glm::vec3(0), 1.0f), nullptr);
}

TEST_F(PoolerTest, PoolersAreNeverCreatedOnDemandAndALaterCopyGoesWithItsObject) {
    EXPECT_EQ(GroundImpactPooler::Instance(), nullptr);
    auto& first = MakePooler<GroundImpactPooler>(2, effect);
    // The second pooler is refused during its activation, before it fills its ring. Its object
    // goes at the frame's end, so the reference can still be read here.
    auto& second = MakePooler<GroundImpactPooler>(2, effect);
    EXPECT_EQ(GroundImpactPooler::Instance(), &first);
    EXPECT_TRUE(second.Host().IsDestroying());
    EXPECT_TRUE(second.instancePool.empty());
}

// With a ring of one, the second call must reuse the object. The 1.5 s of the first call are 90
// frames, and 30 + 62 passes them, so the object goes off although the second call gave no delay.
// A stockpile differs here, since a new hand-out cancels the old timer.
TEST_F(PoolerTest, ADelayedZoneHitSwitchesOffWhatThatCallHandedOut) {
    auto& pooler = MakePooler<PlayerZoneHitPooler>(1, effect);
    SceneObject* obj = pooler.CreateInstance(glm::vec3(0, 10, 5), 1.5f);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->ActiveSelf());
    Frames(30);
    EXPECT_EQ(pooler.CreateInstance(glm::vec3(1, 10, 5)), obj);  // handed out again, no delay
    Frames(62);
    EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(PoolerTest, ShapedEffectsSetScaleAndRotation) {
    // The template's own scale is kept as a base and multiplied: 2 times the requested 3 gives 6.
    // Assigning the argument directly would give 3.
    TemplateRef big = MakeTemplate("Impact", [](SceneObject& o) { o.SetLocalScale(glm::vec3(2.0f)); });
    auto& ground = MakePooler<GroundImpactPooler>(2, big);
    const glm::quat turn = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    SceneObject* g = ground.CreateInstance(glm::vec3(1, 0, 0), turn, 3.0f);
    EXPECT_EQ(g->LocalScale(), glm::vec3(6.0f));
    // The dot product of two equal unit quaternions is 1, so this compares the rotations with room
    // for rounding.
    EXPECT_NEAR(glm::dot(g->Rotation(), turn), 1.0f, 1e-6f);
    auto& slow = MakePooler<EnemySlowEffectPooler>(2, effect);
    EXPECT_EQ(slow.CreateInstance(glm::vec3(0), 0.5f)->LocalScale(), glm::vec3(0.5f));
}

TEST_F(PoolerTest, BlockedTextsAreRateLimitedByGameTime) {
    auto& pooler = MakePooler<BlockedDamageTextPooler>(5, number);
    Frames(12);
    EXPECT_NE(pooler.CreateInstance(glm::vec3(0, 0, 10), 1.5f), nullptr);  // 0.2 s after creation
    Frames(6);
    EXPECT_EQ(pooler.CreateInstance(glm::vec3(0, 0, 10), 1.5f), nullptr);  // 0.1 s later: refused
    // Together with the 6 frames before the refused call this makes 12, or 0.2 s. The call
    // succeeds, so a refused request does not start the wait again.
    Frames(6);
    SceneObject* shown = pooler.CreateInstance(glm::vec3(0, 0, 10), 1.5f);  // 0.2 s after the last shown
    ASSERT_NE(shown, nullptr);
    // The second argument is taken off z: 10 - 1.5 = 8.5.
    EXPECT_NEAR(shown->Position().z, 8.5f, 1e-5f);
}

TEST_F(PoolerTest, HitNumbersShowTheDamageRoundedUpWithTheCameraDistance) {
    SceneObject& camera = SceneObject::Create("Camera");
    // The number's scale depends on the camera, which is set up with this tag before the pooler is
    // made.
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 5, -30});
    auto& pooler = MakePooler<HitDamageNumberPooler>(4, number);
    ASSERT_EQ(pooler.randomDirections.size(), 15u);
    for (const glm::vec3& d : pooler.randomDirections) EXPECT_GT(d.y, 0.9f);
    SceneObject* obj = pooler.CreateInstance(glm::vec3(0, 1, 45), 12.1f, std::nullopt);
    ASSERT_NE(obj, nullptr);
    auto& n = obj->GetComponent<FakeNumber>();
    // 12.1 is rounded up to 13, where rounding to the nearest would give 12.
    EXPECT_EQ(n.value, 13);
    // The distance is measured along z alone, from -30 to 45, which is 75. Counting the height
    // difference of 4 as well would give about 75.1 and miss this tolerance.
    EXPECT_NEAR(n.distance, 75.0f / 150.0f, 1e-6f);
    // The text is moved 0.2 along z towards the camera, from 45 to 44.8.
    EXPECT_NEAR(obj->Position().z, 44.8f, 1e-5f);
}

}  // namespace
