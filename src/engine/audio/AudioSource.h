#pragma once
// One playing point on a scene object: a clip with volume, pitch and loop, played, paused,
// stopped, plus one-shots mixed on top. Its clocks advance from the frame's unscaled time
// (Audio::Update), never from the device, so a clip ends at the same frame with a sound card
// and headless. IsPlaying is true while the clip or any one-shot plays and the source is not
// paused. Only a live source (enabled on an active object) plays: disabling it stops it.
// Pitch is taken when a voice starts (speed and pitch together); changing it later is heard
// from the next play. spatialBlend and the distances are kept for callers: the output is 2D.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;   // kept for callers that start it themselves; the source never starts alone
    float spatialBlend = 0.0f;  // 0 flat, 1 fully 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    float Volume() const { return volume; }
    void SetVolume(float value);  // clamped to 0..1; not a number: 0
    float Pitch() const { return pitch; }
    void SetPitch(float value);   // clamped to 0.05..3; not a number: 1
    const std::string& OutputBus() const;
    void SetOutputBus(const std::string& name);

    // From the start (a playing clip restarts); nothing without a clip or while not live.
    void Play();
    void Pause();
    void UnPause();
    // The clip and every one-shot.
    void Stop();
    // The clip once on top of whatever plays, at volume × volumeScale; nothing without a clip.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    bool IsPlaying() const { return !paused && (main.active || !oneShots.empty()); }
    bool IsPaused() const { return paused; }
    // Seconds into the clip (0 when it is not playing); setting it moves a playing clip there.
    double Time() const { return main.active ? main.time : 0.0; }
    void SetTime(double seconds);
    int OneShotCount() const { return static_cast<int>(oneShots.size()); }

    // Audio::Update: one frame of `seconds` of playback.
    void Advance(double seconds);
    // A new device took over: voices start again there where the clocks are.
    void RestartVoices();
    void DropVoices();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class Audio;
    struct Voice {
        AudioClipPtr clip;
        double time = 0.0;
        float pitch = 1.0f;
        float volumeScale = 1.0f;
        float sentVolume = -1.0f;  // what the device last got
        VoiceId device = 0;
        bool active = false;
        bool looping = false;  // the device's voice loops
    };
    void StartVoice(Voice& voice, bool looping);
    void StopVoice(Voice& voice);
    float VoiceVolume(const Voice& voice) const;
    void SendVolumes();

    Voice main;
    std::vector<Voice> oneShots;
    float volume = 1.0f;
    float pitch = 1.0f;
    int bus = 0;
    bool paused = false;
    int liveIndex = -1;  // place in the module's list while live
};

}  // namespace engine
