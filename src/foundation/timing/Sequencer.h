#pragma once
// Plays a queue of routines in order on a host component. After each clip the sequence
// goes on by itself (autoPlayNext) or waits for TriggerNext; a trigger that comes while a
// clip still runs is kept and lets the following wait pass at once.
//   Cuekit::Sequencer sequence;
//   sequence.monoPlayer = &hostComponent;
//   sequence.Add(std::make_shared<SequencerClip>(Intro(), EndMode::WaitForTrigger, "Intro"));
//   sequence.AddDelay(0.5f);
//   sequence.ResetAndPlay();
// A clip's routine runs once. The sequencer must outlive its running sequence; destroying
// it stops the sequence.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Cuekit {

enum class EndMode { autoPlayNext = 0, WaitForTrigger = 1, InterruptOnTrigger = 2 };

class SequencerClip {
public:
    // routineText names the routine in the log ("next clip = ... => routineText").
    SequencerClip(engine::Routine routine, EndMode mode, std::string routineText = "Routine")
        : routineClip(std::move(routine)), endMode(mode), routineText(std::move(routineText)) {}

    engine::Routine routineClip;
    EndMode endMode = EndMode::autoPlayNext;
    std::function<void()> atStart;
    std::function<void()> atEnd;
    std::string routineText;
};

using SequencerClipPtr = std::shared_ptr<SequencerClip>;

class Sequencer {
public:
    Sequencer() = default;
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Empties the queue and queues every clip of SequenceClips in order.
    void BuildSequence();
    // Appends to SequenceClips; on a started sequence also queues it.
    void Add(SequencerClipPtr clip);
    void AddRange(const std::vector<SequencerClipPtr>& clips);
    // A clip that waits that many seconds of game time, then goes on by itself.
    void AddDelay(float seconds);
    // Only on a sequence not started; the queue is not rebuilt.
    void Insert(int index, SequencerClipPtr clip);
    void InsertDelay(float seconds, int index);

    void Play();
    void ResetAndPlay();
    void Stop();
    // Marks the sequence paused and tells the listeners; the running clip goes on.
    void Pause();
    void TriggerNext() { triggerNext = true; }

    // Index of the current clip in SequenceClips while started, else -1.
    int currentlyPlayed() const;
    bool IsStarted() const { return isStarted; }
    bool IsPaused() const { return isPaused; }
    std::size_t QueuedCount() const { return clipQueue.size(); }

    engine::Ref<engine::Component> monoPlayer;  // hosts the sequence's routine
    std::vector<SequencerClipPtr> SequenceClips;

    engine::Event<> OnSequenceStart;
    engine::Event<> OnSequenceEnd;
    engine::Event<> OnSequencePaused;

private:
    void TakeNextClip();
    engine::Routine UpdateSequence();
    static SequencerClipPtr MakeDelayClip(float seconds);

    std::deque<SequencerClipPtr> clipQueue;
    engine::RoutineHandle updateRoutine;
    SequencerClipPtr currentClipPlayed;
    bool triggerNext = false;
    bool isPaused = false;
    bool isStarted = false;
    bool canPlay = false;
};

}  // namespace Cuekit
