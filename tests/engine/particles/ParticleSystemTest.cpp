// Particle effects: seeded replay, emission cycles, stop and clear, children, and the same
// playing answers with and without simulation.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;
using engine::SceneObject;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    // The simulation switch is static, so one value serves all effects. It goes on after the base
    // set-up and off again before the base tear-down, so a test never leaves it on for the next
    // one.
    void SetUp() override {
        EngineTest::SetUp();
        ParticleSystem::SetSimulated(true);
    }
    void TearDown() override {
        ParticleSystem::SetSimulated(false);
        EngineTest::TearDown();
    }
    // Effects made here differ only in name and parent until a test changes a field. In numbers:
    // 10 particles at once, then 20 a second for 1 s, each living exactly 0.5 s. The counts
    // expected below all rest on these values.
    ParticleSystem& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& host = parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name);
        ParticleSystem& p = host.AddComponent<ParticleSystem>();
        p.burst = 10;
        p.rate = 20.0f;
        p.duration = 1.0f;
        p.lifetime = {0.5f, 0.5f};
        return p;
    }
    // Advances by hand in steps of 0.05 s. The margin of 1e-4 absorbs the rounding error that
    // builds up in t, so 0.3 s gives 6 steps and not a seventh.
    static void Run(ParticleSystem& p, float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) p.Simulate(0.05f);
    }
};

TEST_F(ParticleSystemTest, ASeedReplaysTheSameParticlesAndAnotherSeedDoesNot) {
    ParticleSystem& a = Make("A");
    ParticleSystem& b = Make("B");
    ParticleSystem& c = Make("C");
    // The seed is the one setting in which c differs, so a difference in velocity can only come
    // from it.
    c.seed = 7;
    for (ParticleSystem* p : {&a, &b, &c}) {
        p->gravity = 9.8f;
        p->Play();
        Run(*p, 0.3f);
    }
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    // More than the burst of 10, so that particles emitted over time are compared as well.
    ASSERT_GT(a.ParticleCount(), 10);
    for (int i = 0; i < a.ParticleCount(); ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_NE(a.Particles()[0].velocity, c.Particles()[0].velocity);
}

TEST_F(ParticleSystemTest, ACycleBurstsEmitsAtItsRateAndEndsWhenTheLastParticleDies) {
    ParticleSystem& p = Make("P");
    p.Play();
    EXPECT_EQ(p.ParticleCount(), 10) << "the burst comes at once";
    // Nine steps: 0.45 s at 20 a second adds 9 to the burst of 10, and the burst is still younger
    // than its 0.5 s.
    Run(p, 0.45f);
    EXPECT_EQ(p.ParticleCount(), 19) << "burst plus 20 a second, nobody dead yet";
    Run(p, 0.55f);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying()) << "the last ones still live";
    // One step longer than a lifetime, so even a particle born at the very end of emission is
    // gone.
    Run(p, 0.55f);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
    // A looping effect bursts again at each cycle and never ends by itself.
    p.loop = true;
    // With no steady emission the count shows bursts alone. The first 10 die at 0.5 s, so the 10
    // found at 1.0 s belong to the second cycle.
    p.rate = 0.0f;
    p.Play();
    Run(p, 1.0f);
    EXPECT_EQ(p.ParticleCount(), 10);
    EXPECT_TRUE(p.IsEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishClearRemovesThem) {
    ParticleSystem& p = Make("P");
    p.Play();
    Run(p, 0.2f);
    p.Stop();
    const int live = p.ParticleCount();
    // The oldest particles are now 0.4 s old, still under 0.5 s, so a changed count could only
    // mean emission after the stop.
    Run(p, 0.2f);
    EXPECT_EQ(p.ParticleCount(), live) << "nothing new, nothing dead yet";
    EXPECT_TRUE(p.IsPlaying());
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
    // A pooled effect that is switched off comes back empty.
    p.Play();
    p.Host().SetActive(false);
    p.Host().SetActive(true);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, ChildrenPlayStopAndAnswerWithTheParent) {
    ParticleSystem& parent = Make("Parent");
    ParticleSystem& child = Make("Child", &parent.Host());
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    parent.Stop(false);
    EXPECT_TRUE(child.IsEmitting()) << "only the parent was asked";
    EXPECT_TRUE(parent.IsPlaying());
    parent.Clear(false);
    EXPECT_TRUE(parent.IsPlaying()) << "the child still plays";
    EXPECT_FALSE(parent.IsPlaying(false));
    parent.Clear();
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, WithoutSimulationNothingIsMadeButPlayingIsAnsweredAlike) {
    ParticleSystem::SetSimulated(false);
    ParticleSystem& p = Make("P");
    p.playOnEnable = true;
    // The flag is set after the component was added, so the host is switched off and on to give it
    // an enable that sees the flag.
    p.Host().SetActive(false);
    p.Host().SetActive(true);
    EXPECT_TRUE(p.IsPlaying());
    engine::FrameLoop::StepFrames(60);  // the emission's second
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_TRUE(p.IsPlaying());
    // 95 frames make about 1.58 s, just past 1 s of emission plus 0.5 s of life. The answer must
    // follow from time alone, as there are no particles to count.
    engine::FrameLoop::StepFrames(35);
    EXPECT_FALSE(p.IsPlaying());
}

}  // namespace
