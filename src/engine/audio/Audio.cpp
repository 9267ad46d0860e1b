/*
 * Keeps one process-wide state: the device in use, the live sources and the buses. Sources enter
 * and leave the list through Register and Unregister, and Update walks it to move their clocks.
 * Open uses the same list to carry playback over: sources forget their voice ids, the old device
 * is destroyed, and voices start on the new one where the clocks stand.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Bus {
    std::string name;
    float volume = 1.0f;
};

struct AudioState {
    NullAudioDevice null;
    std::unique_ptr<AudioDevice> opened;  // null: the null device is in use
    std::vector<AudioSource*> live;
    // Index 0 exists from the start, so a source that never chose a bus, and holds 0, can read a
    // volume.
    std::vector<Bus> buses{Bus{}};
    long long playsStarted = 0;
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

AudioDevice& Audio::Device() {
    AudioState& s = State();
    return s.opened ? *s.opened : static_cast<AudioDevice&>(s.null);
}

AudioDevice& Audio::Open(AudioOutput output) {
    AudioState& s = State();
    // Ids must go before the device does: each mixer device numbers from the same start, so an old
    // id could match a new device's voice.
    for (AudioSource* source : s.live) source->DropVoices();
    // Destroyed before the next opens, since its destructor closes the mixer and SDL's audio
    // subsystem for the whole process.
    s.opened.reset();
    if (output == AudioOutput::Mixer) {
        std::string whyNot;
        s.opened = OpenMixerDevice(whyNot);
        if (s.opened)
            Log::Info("Audio: " + s.opened->Name());
        else
            Log::Warning("Audio: no sound device (" + whyNot + "); playing silent");
    }
    for (AudioSource* source : s.live) source->RestartVoices();
    return Device();
}

void Audio::Close() {
    AudioState& s = State();
    if (!s.opened) return;
    for (AudioSource* source : s.live) source->DropVoices();
    s.opened.reset();
}

void Audio::Update(float unscaledDelta) {
    // Sources never register or leave during Advance (it calls no game code).
    for (AudioSource* source : State().live) source->Advance(unscaledDelta);
}

int Audio::BusIndex(std::string_view name) {
    std::vector<Bus>& buses = State().buses;
    for (std::size_t i = 0; i < buses.size(); ++i)
        if (buses[i].name == name) return static_cast<int>(i);
    // Buses are never removed or reordered, so an index stays valid once given out.
    buses.push_back(Bus{std::string(name)});
    return static_cast<int>(buses.size() - 1);
}

const std::string& Audio::BusName(int index) { return State().buses[static_cast<std::size_t>(index)].name; }

void Audio::SetBusVolume(std::string_view name, float volume) {
    // Not a number is caught first, because clamp's comparisons would let it through.
    State().buses[static_cast<std::size_t>(BusIndex(name))].volume =
        std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float Audio::BusVolume(int index) { return State().buses[static_cast<std::size_t>(index)].volume; }

long long Audio::PlaysStarted() { return State().playsStarted; }

void Audio::CountPlay() { ++State().playsStarted; }

int Audio::LiveSourceCount() { return static_cast<int>(State().live.size()); }

void Audio::Register(AudioSource& source) {
    if (source.liveIndex >= 0) return;
    std::vector<AudioSource*>& live = State().live;
    source.liveIndex = static_cast<int>(live.size());
    live.push_back(&source);
}

void Audio::Unregister(AudioSource& source) {
    if (source.liveIndex < 0) return;
    std::vector<AudioSource*>& live = State().live;
    const auto at = static_cast<std::size_t>(source.liveIndex);
    // The last source fills the gap: removing A from [A, B, C] leaves [C, B], and C's index
    // becomes 0. The -1 comes last because, when the source is itself the last entry, the index
    // line writes its old place back.
    live[at] = live.back();
    live[at]->liveIndex = source.liveIndex;
    live.pop_back();
    source.liveIndex = -1;
}

}  // namespace engine
