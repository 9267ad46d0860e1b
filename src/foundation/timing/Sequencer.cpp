/*
 * Runs clips one after another inside a single routine on the host component. SequenceClips is the
 * lasting list and clipQueue what is still to be played; BuildSequence refills the second from the
 * first. TakeNextClip moves the front of the queue into currentClipPlayed and sets canPlay, which
 * UpdateSequence loops on. BuildSequence must therefore run before Play, as ResetAndPlay does.
 */
#include "foundation/timing/Sequencer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/utils/StringExtension.h"

namespace Cuekit {
namespace {

std::string GameTimeText() {
    return Tinkerkit::detail::DefaultFloatText(static_cast<float>(engine::Time::GameTime()));
}

engine::Routine Delay(float seconds) {
    co_await engine::WaitSeconds{seconds};
}

}  // namespace

Sequencer::~Sequencer() {
    // UpdateSequence uses this object after each wait, so it must not resume once the object is
    // gone. OnSequenceEnd is not raised here.
    if (engine::Component* host = monoPlayer.Get()) host->StopRoutine(updateRoutine);
}

void Sequencer::BuildSequence() {
    clipQueue.clear();
    for (const SequencerClipPtr& clip : SequenceClips) clipQueue.push_back(clip);
}

void Sequencer::Add(SequencerClipPtr clip) {
    SequenceClips.push_back(clip);
    // Before the start a clip goes to the list only and reaches the queue through BuildSequence.
    // Both hold the same clip object.
    if (isStarted) clipQueue.push_back(std::move(clip));
}

void Sequencer::AddRange(const std::vector<SequencerClipPtr>& clips) {
    for (const SequencerClipPtr& clip : clips) Add(clip);
}

SequencerClipPtr Sequencer::MakeDelayClip(float seconds) {
    return std::make_shared<SequencerClip>(Delay(seconds), EndMode::autoPlayNext,
                                           "Delay(" + Tinkerkit::detail::DefaultFloatText(seconds) + ")");
}

void Sequencer::AddDelay(float seconds) {
    Add(MakeDelayClip(seconds));
}

void Sequencer::Insert(int index, SequencerClipPtr clip) {
    if (isStarted) {
        engine::Log::Error("you can not insert clip on started sequence");
        return;
    }
    const int size = static_cast<int>(SequenceClips.size());
    // An index equal to size is valid and appends: with 3 clips, 0 to 3 are accepted.
    if (index < 0 || index > size) {
        engine::Log::Error("Sequencer: insert index " + std::to_string(index) + " is outside 0.." +
                           std::to_string(size) + "; the clip is not inserted");
        return;
    }
    SequenceClips.insert(SequenceClips.begin() + index, std::move(clip));
}

void Sequencer::InsertDelay(float seconds, int index) {
    Insert(index, MakeDelayClip(seconds));
}

void Sequencer::Play() {
    if (clipQueue.empty()) {
        engine::Log::Error("Sequence empty");
        return;
    }
    engine::Component* host = monoPlayer.Get();
    if (host == nullptr) {
        engine::Log::Error("Sequencer: no host component to play the sequence on");
        return;
    }
    isPaused = false;
    // UpdateSequence starts with the clip already taken, so this has to come before StartRoutine.
    TakeNextClip();
    if (isStarted) Stop();
    // Started and announced before the routine runs: a sequence whose clips all end at
    // once then finishes as not started, with its end after its start.
    isStarted = true;
    OnSequenceStart();
    updateRoutine = host->StartRoutine(UpdateSequence());
}

void Sequencer::ResetAndPlay() {
    BuildSequence();
    Play();
}

void Sequencer::Stop() {
    if (engine::Component* host = monoPlayer.Get()) host->StopRoutine(updateRoutine);
    updateRoutine = {};
    isStarted = false;
    OnSequenceEnd();
}

void Sequencer::Pause() {
    isPaused = true;
    OnSequencePaused();
}

int Sequencer::currentlyPlayed() const {
    if (!isStarted || !currentClipPlayed) return -1;
    // Compares pointers, so a clip listed twice reports its first position.
    auto it = std::find(SequenceClips.begin(), SequenceClips.end(), currentClipPlayed);
    return it == SequenceClips.end() ? -1 : static_cast<int>(it - SequenceClips.begin());
}

void Sequencer::TakeNextClip() {
    // On an empty queue currentClipPlayed keeps the last clip; the false canPlay is what ends the
    // loop.
    canPlay = !clipQueue.empty();
    if (!canPlay) return;
    currentClipPlayed = clipQueue.front();
    clipQueue.pop_front();
    engine::Log::Info("next clip =  " + GameTimeText() + " => " + currentClipPlayed->routineText);
}

engine::Routine Sequencer::UpdateSequence() {
    while (canPlay) {
        SequencerClipPtr clip = currentClipPlayed;  // held: the clip may leave the lists meanwhile
        if (clip->atStart) clip->atStart();
        // The move uses the routine up, which is why a clip runs only once.
        co_await std::move(clip->routineClip);
        if (clip->atEnd) clip->atEnd();
        if (clip->endMode != EndMode::autoPlayNext) {
            engine::Log::Info("wait until trigger next " + GameTimeText());
            // A trigger set while the clip was running is still true here, so the wait passes at
            // once.
            co_await engine::WaitUntil{[this] { return triggerNext; }};
            TakeNextClip();
            // Cleared after each wait, so one trigger releases one clip.
            triggerNext = false;
        } else {
            TakeNextClip();
        }
    }
    engine::Log::Info("Sequence end " + GameTimeText());
    // State is cleared before the event, so a listener that calls Play finds the sequence not
    // started and does not go through Stop.
    updateRoutine = {};
    isStarted = false;
    OnSequenceEnd();
}

}  // namespace Cuekit
