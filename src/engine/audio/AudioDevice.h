#pragma once
// Where voices are heard. Playback state (which voices play, their clocks, their ends) is the
// sources' own, advanced from the frame's time (AudioSource), so every device ends a sound at
// the same frame; a device only renders what the sources tell it. The null device renders
// nothing: headless runs, the bot and CI. The SDL2_mixer device plays through the sound card.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0: no voice (nothing is heard; the source's clock still runs)

struct VoiceStart {
    double offset = 0.0;   // seconds into the clip
    bool loop = false;
    float pitch = 1.0f;    // speed and pitch together, as a tape
    float volume = 1.0f;   // 0..1
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string Name() const = 0;
    virtual bool IsNull() const { return false; }

    virtual VoiceId Start(const AudioClip& clip, const VoiceStart& start) = 0;
    // Each tolerates a voice that already ended or never started.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Voices the device is rendering now (tests).
    virtual int PlayingVoiceCount() const = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    std::string Name() const override { return "null"; }
    bool IsNull() const override { return true; }
    VoiceId Start(const AudioClip&, const VoiceStart&) override { return 0; }
    void Stop(VoiceId) override {}
    void SetPaused(VoiceId, bool) override {}
    void SetVolume(VoiceId, float) override {}
    int PlayingVoiceCount() const override { return 0; }
};

// Opens SDL's audio subsystem and SDL2_mixer; null with the reason when that fails.
std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& whyNot);

}  // namespace engine
