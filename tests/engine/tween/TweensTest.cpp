/*
 * Exercises the tween manager by hand-fed time: a test creates tweens through Tweens, steps Update
 * in quarter-second frames, and reads back the values the setters wrote. Tween objects are light
 * handles into the manager, so many checks are about what a handle reports after its tween
 * finished, was killed or was handed to a sequence. The first part covers single tweens, with
 * their loops, delays, callbacks and pausing. The second covers sequences, which place children,
 * intervals and callbacks on one timeline. Frames of 0.25 s are exact in binary, which keeps the
 * expected numbers simple.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A float property with a setter counter: enough of a target for the manager.
struct Target {
    // The write counter shows whether the setter ran at all, which the value alone cannot tell
    // when the same number is written again. The alive flag has an effect only where a test passes
    // it to SetAlive.
    float value = 0.0f;
    int writes = 0;
    bool alive = true;
};

// GoogleTest builds a new fixture for each test, so tweens, slots and the target do not carry over
// between tests.
class TweensTest : public ::testing::Test {
protected:
    Tweens tweens;
    Target target;

    // Builds a linear tween on the shared target. Linear is set explicitly so that expected values
    // are plain fractions of the distance. The accessors capture the fixture rather than a value,
    // so they see changes made to target between frames.
    Tween FloatTo(float to, float duration) {
        return tweens
            .Float([this] { return target.value; },
                   [this](float v) {
                       target.value = v;
                       ++target.writes;
                   },
                   to, duration)
            .SetEase(Ease::Linear);
    }
    // n frames of dt at the given time scale.
    void Run(int frames, float dt, float timeScale = 1.0f) {
        // Update takes the scaled delta first and the real one second. A time scale of 0 therefore
        // feeds 0 to scaled tweens while unscaled ones still get dt.
        for (int i = 0; i < frames; ++i) tweens.Update(dt * timeScale, dt);
    }
};

TEST_F(TweensTest, FloatTweenMovesFromCurrentValueToEndThenDies) {
    target.value = 2.0f;
    int completions = 0;
    Tween t = FloatTo(6.0f, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    Run(1, 0.25f);
    // A quarter of the way from 2 to 6: 2 + 4 * 0.25 = 3.
    EXPECT_FLOAT_EQ(target.value, 3.0f);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(target.value, 5.0f);
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(target.value, 6.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Frames after the end must not fire OnComplete a second time.
    Run(3, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, TimeScaleZeroHoldsScaledTweensAndUnscaledOnesRun) {
    Target other;
    Tween scaled = FloatTo(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Tween unscaled = tweens.Float([&] { return other.value; }, [&](float v) { other.value = v; }, 1.0f, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetUpdate(TweenUpdate::Unscaled)
                         .SetLoops(2, LoopType::Restart);
    Run(6, 0.25f, 0.0f);  // 1.5 s of real time, no game time
    EXPECT_FLOAT_EQ(target.value, 0.0f);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_FLOAT_EQ(other.value, 0.5f);  // second loop, halfway
    // Reaches 2.0 s of real time, the end of both loops. A Restart tween finishes on its end value
    // instead of jumping back to the start.
    Run(2, 0.25f, 0.0f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_FLOAT_EQ(other.value, 1.0f);

    // Kill on scaled time while paused by the time scale: no more writes, OnKill once, no completion.
    int kills = 0, completions = 0;
    // Callbacks can still be attached through the handle after the tween has been running.
    scaled.OnKill([&] { ++kills; }).OnComplete([&] { ++completions; });
    int writes = target.writes;
    scaled.Kill();
    Run(4, 0.25f, 1.0f);
    EXPECT_EQ(target.writes, writes);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(scaled.IsActive());
    scaled.Kill();  // a dead handle ignores everything
    EXPECT_EQ(kills, 1);
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheEndEvenAtTimeScaleZero) {
    int completions = 0, kills = 0;
    Tween t = FloatTo(4.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Run(1, 0.25f, 0.0f);
    // Kill(true) writes the end value and fires OnComplete as well as OnKill, directly in the call
    // and without another Update.
    t.Kill(true);
    EXPECT_FLOAT_EQ(target.value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, LoopKindsTable) {
    struct Case {
        // One row per loop rule, all on a tween from 0 to 1 over 1 s. Yoyo reverses every second
        // loop: at 9.25 s nine loops are done and the tenth runs backwards, giving 1 - 0.25 =
        // 0.75. Incremental starts a loop where the last one ended, so 2.25 s gives 2.25 and three
        // loops end at 3. A loop count of -1 has no end.
        LoopType type;
        int loops;
        float at;        // seconds after start (duration 1, 0 -> 1, linear)
        float expected;
        bool active;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f, true},
        {LoopType::Restart, 3, 3.5f, 1.0f, false},
        {LoopType::Yoyo, 2, 1.5f, 0.5f, true},
        {LoopType::Yoyo, 2, 1.75f, 0.25f, true},
        {LoopType::Yoyo, 2, 2.5f, 0.0f, false},  // an even yoyo ends at the start
        {LoopType::Yoyo, 3, 5.0f, 1.0f, false},
        {LoopType::Yoyo, -1, 9.25f, 0.75f, true},
        {LoopType::Incremental, 3, 1.5f, 1.5f, true},
        {LoopType::Incremental, 3, 2.25f, 2.25f, true},
        {LoopType::Incremental, 3, 4.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " loops " + std::to_string(c.loops) + " at " + std::to_string(c.at));
        // Assigning in place resets the value that the new tween will read as its start.
        target = Target{};
        Tween t = FloatTo(1.0f, 1.0f).SetLoops(c.loops, c.type);
        // Time moves in quarter seconds, so `at` has to be a multiple of 0.25; 1.25 becomes 5
        // frames.
        int frames = int(std::lround(c.at / 0.25f));
        Run(frames, 0.25f);
        EXPECT_NEAR(target.value, c.expected, 1e-5f);
        EXPECT_EQ(t.IsActive(), c.active);
        // Rows that end with an active tween would otherwise go on writing to the target during
        // the next row.
        t.Kill();
    }
}

TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    Tween t = FloatTo(10.0f, 1.0f).SetDelay(0.5f);
    Run(1, 0.25f);
    // During the delay the setter is not called, yet the tween already counts as playing.
    EXPECT_EQ(target.writes, 0);
    EXPECT_TRUE(t.IsPlaying());
    target.value = 6.0f;  // moved by someone else during the delay
    Run(1, 0.25f);        // the delay is over, 0 s into the tween
    EXPECT_FLOAT_EQ(target.value, 6.0f);
    Run(2, 0.25f);
    // The distance is measured from 6, not from the 0 at creation: half of 6 to 10 is 8. A start
    // value captured too early would give 5.
    EXPECT_FLOAT_EQ(target.value, 8.0f);
}

TEST_F(TweensTest, FromValuesApplyAtOnce) {
    target.value = 3.0f;
    // From(value) replaces the start and writes it at once, before an Update. Half a second later
    // the value is 1 + 8 * 0.5 = 5.
    FloatTo(9.0f, 1.0f).From(1.0f);
    EXPECT_FLOAT_EQ(target.value, 1.0f);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(target.value, 5.0f);

    Target other;
    other.value = 7.0f;
    tweens.Float([&] { return other.value; }, [&](float v) { other.value = v; }, 2.0f, 1.0f)
        .SetEase(Ease::Linear)
        .From();  // from 2 back to the current 7
    EXPECT_FLOAT_EQ(other.value, 2.0f);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(other.value, 4.5f);
}

// Once SetAlive's check returns false the tween ends without writing, updating or completing.
// OnKill still runs once, so cleanup placed there is not skipped.
TEST_F(TweensTest, DeadTargetDiesQuietly) {
    int completions = 0, updates = 0, kills = 0;
    Tween t = FloatTo(1.0f, 1.0f)
                  .SetAlive([this] { return target.alive; })
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    Run(1, 0.25f);
    int writes = target.writes;
    target.alive = false;
    Run(8, 0.25f);
    EXPECT_EQ(target.writes, writes);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());

    // Dead before it ever starts: the getter is never called either.
    bool getterCalled = false;
    // Complete is the harder case here, because it would normally read the start and write the end
    // at once. The setter reports a test failure if it is called.
    tweens.Float([&] { getterCalled = true; return 0.0f; }, [&](float) { ADD_FAILURE(); }, 1.0f, 1.0f)
        .SetAlive([] { return false; })
        .Complete();
    Run(2, 0.25f);
    EXPECT_FALSE(getterCalled);
}

TEST_F(TweensTest, HandlesAreWeakAcrossSlotReuse) {
    Tween first = FloatTo(1.0f, 1.0f);
    first.Kill();
    Tween second = FloatTo(2.0f, 1.0f);
    // The freed slot is used again at once, so a slot number alone does not identify a tween. The
    // old handle has to stay dead, or the Kill and Pause below would hit the second tween.
    EXPECT_EQ(first.Handle().slot, second.Handle().slot);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(Tween{}.IsActive());
    Tween{}.Kill();  // an empty Tween does nothing
}

TEST_F(TweensTest, KillByTargetLeavesOthers) {
    Target other;
    Tween a = FloatTo(1.0f, 1.0f).SetTarget(7);
    Tween b = FloatTo(1.0f, 1.0f).SetTarget(7);
    Tween c = tweens.Float([&] { return other.value; }, [&](float v) { other.value = v; }, 1.0f, 1.0f).SetTarget(8);
    // The number is a plain tag given by SetTarget, unrelated to the Target struct. KillTarget
    // returns how many tweens it killed.
    EXPECT_EQ(tweens.KillTarget(7), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
}

TEST_F(TweensTest, PausePlayRestartAndCompleteOfAnEndlessYoyo) {
    Tween t = FloatTo(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Run(2, 0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Run(4, 0.25f);
    // The 1 s spent paused does not count: the tween stays at its 0.5 s mark.
    EXPECT_FLOAT_EQ(target.value, 0.5f);
    t.Play();
    Run(3, 0.25f);  // 1.25 s: on the way back
    // 0.5 s before the pause plus 0.75 s after it makes 1.25 s, so the second leg has come back
    // from 1 to 0.75.
    EXPECT_FLOAT_EQ(target.value, 0.75f);
    t.Restart();
    // Restart writes the start value immediately instead of waiting for the next frame.
    EXPECT_FLOAT_EQ(target.value, 0.0f);
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(target.value, 0.25f);
    int completions = 0;
    t.OnComplete([&] { ++completions; });
    Run(4, 0.25f);  // 1.25 s: backward leg
    // An endless yoyo has no last loop to take its resting value from. Completing it goes to the
    // end value even in the middle of a backward leg.
    t.Complete();
    EXPECT_FLOAT_EQ(target.value, 1.0f);  // rests at the end value
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, CallbacksMayKillAndCreateTweens) {
    // The handle is declared first and assigned afterwards, so that the callback, which captures
    // it by reference, sees the finished handle when it runs.
    Tween self;
    int updates = 0;
    self = FloatTo(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Tween spawned;
    // Here a tween is added while Update is in progress, in the same frame in which another one
    // kills itself. Update has to cope with its set of tweens changing under it.
    FloatTo(1.0f, 0.25f).OnComplete([&] {
        spawned = tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}).SetEase(Ease::Linear);
    });
    Run(1, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    ASSERT_TRUE(spawned.IsActive());
    EXPECT_EQ(spawned.Elapsed(), 0.0f);  // made during the update: moves from the next one
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(spawned.Elapsed(), 0.25f);
}

TEST_F(TweensTest, AutoKillOffKeepsAFinishedTweenForRestart) {
    Tween t = FloatTo(1.0f, 0.5f).SetAutoKill(false);
    Run(3, 0.25f);
    // With auto-kill off, a finished tween stays active but no longer plays, so its handle remains
    // usable for Restart.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart goes back to the start value read the first time, 0. Reading it again would give 1,
    // where the target rests now.
    EXPECT_FLOAT_EQ(target.value, 0.0f);
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(target.value, 0.5f);

    // A completed endless tween loops endlessly again after Restart.
    Tween endless = FloatTo(1.0f, 0.5f).SetAutoKill(false).SetLoops(-1, LoopType::Restart);
    endless.Complete();
    EXPECT_FALSE(endless.IsPlaying());
    endless.Restart();
    // 2.25 s is four and a half loops of 0.5 s, so a loop count fixed by the earlier Complete
    // would have ended the tween by now.
    Run(9, 0.25f);
    EXPECT_TRUE(endless.IsPlaying());
    // -1 stands for an endless duration.
    EXPECT_EQ(endless.Duration(), -1.0f);
}

TEST_F(TweensTest, VectorQuaternionIntJumpAndCurveEase) {
    glm::vec3 pos(0.0f);
    tweens.Vector3([&] { return pos; }, [&](glm::vec3 v) { pos = v; }, glm::vec3(2, 4, 6), 1.0f).SetEase(Ease::Linear);
    glm::quat rot(1, 0, 0, 0);
    glm::quat to = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    tweens.Rotation([&] { return rot; }, [&](glm::quat q) { rot = q; }, to, 1.0f).SetEase(Ease::Linear);
    int coins = 0;
    std::vector<int> seen;
    // OnUpdate reads coins, so the recorded 25, 50, 75, 100 also show that the setter runs before
    // the callback.
    tweens.Int([&] { return coins; }, [&](int v) { coins = v; }, 100, 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(coins); });
    glm::vec3 key(0.0f);
    // Height 5 and two jumps over 1 s: an arc lasts 0.5 s, with its top at 0.25 s and its landing
    // at 0.5 s, while x moves evenly to 4.
    tweens.Jump([&] { return key; }, [&](glm::vec3 v) { key = v; }, glm::vec3(4, 0, 0), 5.0f, 2, 1.0f)
        .SetEase(Ease::Linear);
    float curved = 0.0f;
    // Curve keys span 0..2: half the tween reads the curve at 1.
    tweens.Value(0.0f, 10.0f, 1.0f, [&](float v) { curved = v; }).SetEase(AnimationCurve::Linear(0, 0, 2, 0.5f));

    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(key.y, 5.0f);  // top of the first of two arcs
    Run(1, 0.25f);
    // Halfway in time is half of the vector, half of the turn (45 of 90 degrees) and half of the
    // coins.
    EXPECT_EQ(pos, glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::degrees(glm::angle(rot)), 45.0f, 1e-3f);
    EXPECT_EQ(coins, 50);
    EXPECT_NEAR(key.x, 2.0f, 1e-5f);
    EXPECT_NEAR(key.y, 0.0f, 1e-5f);  // between the arcs
    EXPECT_NEAR(curved, 2.5f, 1e-5f);
    Run(2, 0.25f);
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_NEAR(key.x, 4.0f, 1e-5f);
    EXPECT_NEAR(key.y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(rot)), 90.0f, 1e-3f);
}

// [SECTION] Sequences

TEST_F(TweensTest, SequenceTimingWithInsertIntervalsAndCallbacks) {
    // Builds one timeline with the calls out of time order, then steps through it. Append and
    // AppendInterval extend the end, Join starts together with the tween appended before it, and
    // Insert uses an absolute time. PrependInterval comes last and moves what is already placed by
    // 0.25 s, which is why the times noted beside the calls are later than the arguments.
    Target a, b, c;
    auto make = [&](Target& x, float to, float d) {
        return tweens.Float([&x] { return x.value; }, [&x](float v) { x.value = v; }, to, d).SetEase(Ease::Linear);
    };
    std::vector<std::string> log;
    // The text pointer is copied into the callback because the parameter is gone when the callback
    // runs; the log itself is captured by reference.
    auto at = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    Tween seq = tweens.Sequence();
    seq.Append(make(a, 1.0f, 1.0f))          // 0.25 .. 1.25 after the prepend
        .Join(make(b, 2.0f, 0.5f))           // 0.25 .. 0.75
        .AppendInterval(0.5f)                // duration 1.5
        .AppendCallback(at("end"))           // 1.5 + 0.25
        .Insert(0.5f, make(c, 4.0f, 0.5f))   // 0.75 .. 1.25
        .InsertCallback(0.0f, at("start"))   // 0.25
        .PrependInterval(0.25f)
        .OnComplete(at("complete"));
    // 1.0 for the first tween, 0.5 for the appended interval and 0.25 for the prepended one. The
    // joined and inserted tweens end earlier and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);

    Run(1, 0.25f);  // 0.25
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    Run(1, 0.25f);  // 0.5
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    // b runs for 0.5 s from 0.25, so at 0.5 it is halfway to 2, while a has covered only a quarter
    // of its second.
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_FLOAT_EQ(c.value, 0.0f);
    Run(2, 0.25f);  // 1.0
    EXPECT_FLOAT_EQ(b.value, 2.0f);
    EXPECT_FLOAT_EQ(c.value, 2.0f);
    Run(2, 0.25f);  // 1.5
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(c.value, 4.0f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(seq.IsActive());
    Run(1, 0.25f);  // 1.75
    // The callback on the very last moment still runs, and it runs before OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweensTest, ChildrenBelongToTheirSequenceAndReadTheirStartWhenReached) {
    Target a, b;
    Tween first = tweens.Float([&] { return a.value; }, [&](float v) { a.value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tween second = tweens.Float([&] { return b.value; }, [&](float v) { b.value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tween seq = tweens.Sequence().Append(first).Append(second);
    // Appending hands the tween over to the sequence, so the child's own handle no longer controls
    // it.
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(seq.IsActive());
    Run(1, 0.25f);
    b.value = 0.5f;  // changed before the second child starts
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    Run(1, 0.25f);
    // The second child read 0.5 as its start when its turn came, so halfway to 1 is 0.75. A start
    // read at creation would give 0.5 here.
    EXPECT_FLOAT_EQ(b.value, 0.75f);
    {
        ScopedLogCapture log;
        // A sequence that has begun rejects new children with a log message, and its duration
        // stays at 1.0.
        seq.Append(tweens.Value(0, 1, 1, {}));
        EXPECT_TRUE(log.ContainsSubstring("has started"));
    }
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(TweensTest, SequenceLoopsRestartAndYoyo) {
    Target a;
    auto child = [&] {
        return tweens.Float([&] { return a.value; }, [&](float v) { a.value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    };
    int calls = 0;
    Tween seq = tweens.Sequence().Append(child()).AppendCallback([&] { ++calls; }).SetLoops(2, LoopType::Restart);
    Run(5, 0.25f);  // 1.25: second loop
    // The second loop rewinds the child to its first start value, 0, so 0.25 s into that loop the
    // value is 0.25.
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_EQ(calls, 1);
    Run(3, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    // The callback sits at the end of the loop and fires once per pass, the final one included.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq.IsActive());

    a = Target{};
    Tween yoyo = tweens.Sequence().Append(child()).SetLoops(-1, LoopType::Yoyo);
    Run(6, 0.25f);  // 1.5: on the way back
    // The backward leg plays the child in reverse: 1.5 s is halfway back. At 2.5 s the third leg
    // is halfway forward, which gives the same value.
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    Run(4, 0.25f);  // 2.5: forward again
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    yoyo.Kill();
}

TEST_F(TweensTest, SequenceWithADeadChildTargetGoesOn) {
    Target a, b;
    int done = 0;
    Tween seq = tweens.Sequence()
                    .Append(tweens.Float([&] { return a.value; }, [&](float v) { a.value = v; ++a.writes; }, 1.0f, 0.5f)
                                .SetAlive([&] { return a.alive; }))
                    .Append(tweens.Float([&] { return b.value; }, [&](float v) { b.value = v; }, 1.0f, 0.5f))
                    .OnComplete([&] { ++done; });
    a.alive = false;
    Run(4, 0.25f);
    // The dead child is passed over without a write, but it does not take the sequence down: the
    // next child and OnComplete still run.
    EXPECT_EQ(a.writes, 0);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweensTest, IntervalOnlySequenceCompletesAfterItsDuration) {
    int done = 0;
    // An interval alone gives the sequence a length, so it works as a timer without a child tween.
    tweens.Sequence().AppendInterval(0.5f).OnComplete([&] { ++done; });
    Run(1, 0.25f);
    EXPECT_EQ(done, 0);
    Run(1, 0.25f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, NestedSequencesAndACallbackThatKillsItsSequence) {
    Target a, b;
    Tween inner = tweens.Sequence()
                      .AppendInterval(0.25f)
                      .Append(tweens.Float([&] { return a.value; }, [&](float v) { a.value = v; }, 1.0f, 0.5f)
                                  .SetEase(Ease::Linear));
    int after = 0;
    Tween outer;
    // The inner sequence lasts 0.25 + 0.5 = 0.75 s and plays as one child of the outer one. Both
    // callbacks fall on that same moment, so the first can stop the second only if the kill takes
    // effect between them.
    outer = tweens.Sequence()
                .Append(inner)
                .AppendCallback([&] { outer.Kill(); })
                .AppendCallback([&] { ++after; })
                .Append(tweens.Float([&] { return b.value; }, [&](float v) { b.value = v; }, 1.0f, 0.5f));
    EXPECT_FALSE(inner.IsActive());
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    Run(1, 0.25f);  // the first callback kills the sequence: nothing after it runs
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(after, 0);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    // Killing the outer sequence also leaves no nested child behind in the manager.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, SequenceDelayAndCompleteRunTheRestAtOnce) {
    Target a;
    std::vector<std::string> log;
    Tween seq = tweens.Sequence()
                    .Append(tweens.Float([&] { return a.value; }, [&](float v) { a.value = v; }, 3.0f, 1.0f))
                    .AppendCallback([&] { log.push_back("mid"); })
                    .AppendInterval(1.0f)
                    .OnComplete([&] { log.push_back("done"); })
                    .SetDelay(0.5f);
    Run(2, 0.25f);
    // The 0.5 s delay has just run out, so the sequence is at its very start and the value is
    // still 0.
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    // Complete plays the remaining timeline within the call: the tween lands on 3, the callback in
    // the middle runs, and OnComplete comes last.
    seq.Complete();
    EXPECT_FLOAT_EQ(a.value, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace engine
