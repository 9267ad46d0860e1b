/*
 * Checks a clip sequence through one journal of strings, written by the clips' routines, by their
 * atStart and atEnd hooks and by the sequence's start and end events. The fixture gives the
 * sequence a host component before any clip plays. A test then builds clips, starts the sequence,
 * steps frames and reads the journal, the captured log or the sequence's state.
 */
#include "foundation/timing/Sequencer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineFixture.h"

using Cuekit::EndMode;
using Cuekit::Sequencer;
using Cuekit::SequencerClip;
using Cuekit::SequencerClipPtr;
using engine::FrameLoop;
using ::testing::ElementsAre;

namespace {

class Host : public engine::Component {};

// The name is taken by value because a coroutine keeps its own copy of such a parameter across
// suspensions; the journal is a reference and must outlive the routine. With frames at 0 both
// entries are written without a wait.
engine::Routine Clip(std::vector<std::string>& journal, std::string name, int frames) {
    journal.push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    journal.push_back(name + " ends");
}

class SequencerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        sequence.monoPlayer = &engine::SceneObject::Create("Host").AddComponent<Host>();
        sequence.OnSequenceStart.Subscribe([this] { journal.push_back("start"); });
        sequence.OnSequenceEnd.Subscribe([this] { journal.push_back("end"); });
    }
    SequencerClipPtr MakeClip(std::string name, EndMode mode, int frames = 2) {
        auto clip = std::make_shared<SequencerClip>(Clip(journal, name, frames), mode, name);
        // The hooks copy the name, since they run after MakeClip has returned and its parameter is
        // gone.
        clip->atStart = [this, name] { journal.push_back(name + " atStart"); };
        clip->atEnd = [this, name] { journal.push_back(name + " atEnd"); };
        return clip;
    }
    engine::ScopedLogCapture log;
    // Declared ahead of the sequence, and so destroyed after it: the hooks and event handlers
    // write here through the fixture.
    std::vector<std::string> journal;
    Sequencer sequence;
};

}  // namespace

TEST_F(SequencerTest, AutoClipThenATriggeredOneThenTheLast) {
    sequence.AddRange({MakeClip("A", EndMode::autoPlayNext), MakeClip("B", EndMode::WaitForTrigger),
                       MakeClip("C", EndMode::autoPlayNext)});
    sequence.ResetAndPlay();
    EXPECT_TRUE(sequence.IsStarted());
    EXPECT_EQ(sequence.currentlyPlayed(), 0);
    // A and B need two frames each, so after 30 frames it is B's wait for a trigger that holds C
    // back, not lack of time.
    FrameLoop::StepFrames(30);
    EXPECT_THAT(journal, ElementsAre("start", "A atStart", "A begins", "A ends", "A atEnd", "B atStart",
                                     "B begins", "B ends", "B atEnd"));
    EXPECT_EQ(sequence.currentlyPlayed(), 1);
    EXPECT_TRUE(log.ContainsSubstring("wait until trigger next "));

    journal.clear();
    sequence.TriggerNext();
    FrameLoop::StepFrames(5);
    EXPECT_THAT(journal, ElementsAre("C atStart", "C begins", "C ends", "C atEnd", "end"));
    EXPECT_FALSE(sequence.IsStarted());
    EXPECT_EQ(sequence.currentlyPlayed(), -1);
    EXPECT_TRUE(log.ContainsSubstring("Sequence end "));
}

TEST_F(SequencerTest, AnEarlyTriggerIsKeptForTheNextWait) {
    sequence.Add(MakeClip("A", EndMode::WaitForTrigger, 10));
    sequence.Add(MakeClip("B", EndMode::WaitForTrigger, 5));
    sequence.ResetAndPlay();
    FrameLoop::StepFrames(3);
    sequence.TriggerNext();  // A still runs
    // Eleven frames in all: A's ten are over and the stored trigger has let B start, but B's five
    // are still running.
    FrameLoop::StepFrames(8);
    EXPECT_THAT(journal,
                ElementsAre("start", "A atStart", "A begins", "A ends", "A atEnd", "B atStart", "B begins"));
    FrameLoop::StepFrames(20);  // the trigger was used up: B waits
    EXPECT_EQ(journal.back(), "B atEnd");
    EXPECT_TRUE(sequence.IsStarted());
}

TEST_F(SequencerTest, LogLinesNameTheClipAndTheGameTime) {
    sequence.Add(MakeClip("Intro", EndMode::autoPlayNext, 60));
    sequence.AddDelay(0.5f);
    sequence.ResetAndPlay();
    // Intro takes 60 frames, 1.0 s at 60 frames a second, and the delay adds 0.5 s, hence the 1.5
    // in the end line.
    FrameLoop::StepFrames(120);
    EXPECT_TRUE(log.Contains("next clip =  0 => Intro"));
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "next clip =  1 => Delay(0.5)");
    EXPECT_EQ(lines[2].rfind("Sequence end 1.5", 0), 0u) << lines[2];
}

TEST_F(SequencerTest, PlayNeedsABuiltQueue) {
    sequence.Add(MakeClip("A", EndMode::autoPlayNext));
    // ResetAndPlay builds the queue from the list; Play alone finds it empty although the list
    // holds a clip.
    sequence.Play();
    EXPECT_TRUE(log.Contains("Sequence empty"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(sequence.IsStarted());
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequencerTest, InsertIsRefusedOnAStartedSequenceAndAddQueues) {
    sequence.InsertDelay(1.0f, 0);
    // Goes in front of the delay, so the list is A, then the delay. Index 2, the list's size,
    // still counts as inside, as the range in the message shows.
    sequence.Insert(0, MakeClip("A", EndMode::autoPlayNext));
    sequence.Insert(7, MakeClip("X", EndMode::autoPlayNext));  // outside the list: refused
    EXPECT_TRUE(log.ContainsSubstring("insert index 7 is outside 0..2"));
    ASSERT_EQ(sequence.SequenceClips.size(), 2u);
    EXPECT_EQ(sequence.SequenceClips[0]->routineText, "A");

    sequence.ResetAndPlay();
    sequence.Insert(0, MakeClip("B", EndMode::autoPlayNext));
    EXPECT_TRUE(log.Contains("you can not insert clip on started sequence"));
    EXPECT_EQ(sequence.SequenceClips.size(), 2u);

    // Unlike Insert, Add works on a running sequence. A has already left the queue.
    sequence.Add(MakeClip("C", EndMode::autoPlayNext));
    EXPECT_EQ(sequence.QueuedCount(), 2u);  // the delay and C
    FrameLoop::StepFrames(100);
    EXPECT_EQ(journal.back(), "end");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "C ends"), journal.end());
}

TEST_F(SequencerTest, StopAndReplay) {
    sequence.Add(MakeClip("A", EndMode::autoPlayNext, 10));
    sequence.ResetAndPlay();
    FrameLoop::StepFrames(3);
    sequence.Pause();  // a flag and an event; the clip goes on
    EXPECT_TRUE(sequence.IsPaused());
    // Stop raises the end event and halts A's routine at frame 3 of 10, so neither its last entry
    // nor its atEnd hook follows in the next 20 frames.
    sequence.Stop();
    EXPECT_FALSE(sequence.IsStarted());
    FrameLoop::StepFrames(20);
    EXPECT_THAT(journal, ElementsAre("start", "A atStart", "A begins", "end"));

    // A clip's routine runs once: played again it ends at once, and so does the sequence.
    journal.clear();
    sequence.ResetAndPlay();
    EXPECT_THAT(journal, ElementsAre("start", "A atStart", "A atEnd", "end"));
    EXPECT_FALSE(sequence.IsStarted());
    EXPECT_FALSE(sequence.IsPaused());
}
