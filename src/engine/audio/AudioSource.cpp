/*
 * Runs the clocks of one main voice and of the one-shots laid over it, and mirrors them to the
 * current device. Play and PlayOneShot start voices; Advance moves their times, ends them by clip
 * length and then sends changed volumes. A voice whose device id is 0 still runs on its clock,
 * unheard, so playback takes the same course on every device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::SetVolume(float value) {
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    // The lower bound keeps a started voice moving: at pitch 0 its clock would never reach the
    // end.
    pitch = std::isnan(value) ? 1.0f : std::clamp(value, 0.05f, 3.0f);
}

const std::string& AudioSource::OutputBus() const { return Audio::BusName(bus); }

void AudioSource::SetOutputBus(const std::string& name) { bus = Audio::BusIndex(name); }

float AudioSource::VoiceVolume(const Voice& voice) const {
    // volumeScale has no upper limit, so the product can pass 1: 0.5 × 3 × 1 gives 1.5, sent as 1.
    return std::clamp(volume * voice.volumeScale * Audio::BusVolume(bus), 0.0f, 1.0f);
}

// Starts at voice.time, which lets a first play, a seek and a change of device share it.
void AudioSource::StartVoice(Voice& voice, bool looping) {
    voice.sentVolume = VoiceVolume(voice);
    voice.device = Audio::Device().Start(
        *voice.clip, VoiceStart{.offset = voice.time, .loop = looping, .pitch = voice.pitch, .volume = voice.sentVolume});
    voice.looping = looping;
    // A device starts voices running, so one started while the source is paused, by a seek or a
    // one-shot, is held at once.
    if (paused) Audio::Device().SetPaused(voice.device, true);
}

void AudioSource::StopVoice(Voice& voice) {
    if (voice.device != 0) Audio::Device().Stop(voice.device);
    voice.device = 0;
    voice.active = false;
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    StopVoice(main);
    paused = false;
    // Pause froze the one-shots under the same flag, so clearing it must release them as well.
    for (Voice& shot : oneShots) Audio::Device().SetPaused(shot.device, false);
    // The voice holds its own reference to the clip: assigning another to the source leaves the
    // playing one alone.
    main = Voice{.clip = clip, .time = 0.0, .pitch = pitch, .volumeScale = 1.0f, .active = true};
    StartVoice(main, loop);
    Audio::CountPlay();
}

void AudioSource::Pause() {
    if (paused || !IsPlaying()) return;
    paused = true;
    Audio::Device().SetPaused(main.device, true);
    for (Voice& shot : oneShots) Audio::Device().SetPaused(shot.device, true);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    Audio::Device().SetPaused(main.device, false);
    for (Voice& shot : oneShots) Audio::Device().SetPaused(shot.device, false);
}

void AudioSource::Stop() {
    StopVoice(main);
    for (Voice& shot : oneShots) StopVoice(shot);
    oneShots.clear();
    paused = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    if (std::isnan(volumeScale)) volumeScale = 0.0f;
    Voice& shot = oneShots.emplace_back(
        Voice{.clip = oneShot, .time = 0.0, .pitch = pitch, .volumeScale = std::max(0.0f, volumeScale), .active = true});
    StartVoice(shot, false);
    Audio::CountPlay();
}

void AudioSource::SetTime(double seconds) {
    if (!main.active || std::isnan(seconds)) return;
    const double length = main.clip->Length();
    main.time = std::clamp(seconds, 0.0, length);
    // Only the device's voice is stopped; StopVoice would also clear active and end the playback.
    if (main.device != 0) Audio::Device().Stop(main.device);
    StartVoice(main, loop);
}

void AudioSource::Advance(double seconds) {
    if (paused) return;
    if (main.active) {
        const double length = main.clip->Length();
        main.time += seconds * main.pitch;
        if (main.time >= length) {
            // The length test keeps fmod from dividing by zero, which would leave the clock not a
            // number.
            if (loop && length > 0.0) {
                // Handles a step longer than the clip: with length 2, a time of 4.5 wraps to 0.5.
                main.time = std::fmod(main.time, length);
                // Looping switched on while it played: the device's voice ended with the clip.
                if (!main.looping) {
                    Audio::Device().Stop(main.device);
                    StartVoice(main, true);
                }
            } else {
                // Also ends a device voice that was started as a loop when looping has been
                // switched off since.
                StopVoice(main);
            }
        }
    }
    // After an erase the next shot has moved into place i, so i advances only when nothing was
    // removed.
    for (std::size_t i = 0; i < oneShots.size();) {
        Voice& shot = oneShots[i];
        shot.time += seconds * shot.pitch;
        if (shot.time >= shot.clip->Length()) {
            StopVoice(shot);
            oneShots.erase(oneShots.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    SendVolumes();
}

void AudioSource::SendVolumes() {
    auto send = [this](Voice& voice) {
        if (voice.device == 0) return;
        const float v = VoiceVolume(voice);
        if (v == voice.sentVolume) return;
        voice.sentVolume = v;
        Audio::Device().SetVolume(voice.device, v);
    };
    if (main.active) send(main);
    for (Voice& shot : oneShots) send(shot);
}

void AudioSource::RestartVoices() {
    if (main.active) StartVoice(main, loop);
    for (Voice& shot : oneShots) StartVoice(shot, false);
}

void AudioSource::DropVoices() {
    // The device is not called, and active and time are kept, so the clocks run on and
    // RestartVoices can resume from them.
    main.device = 0;
    for (Voice& shot : oneShots) shot.device = 0;
}

void AudioSource::OnEnabled() { Audio::Register(*this); }

void AudioSource::OnDisabled() {
    Stop();
    Audio::Unregister(*this);
}

void AudioSource::OnDestroyed() {
    Stop();
    // The module's list holds plain pointers, so the source must leave it before it dies. Stop and
    // Unregister do nothing more if OnDisabled has already run.
    Audio::Unregister(*this);
}

}  // namespace engine
