/*
 * Drives one audio source from a shared SoundData. Settings flow from the data to the source in
 * RefreshData, which runs when the data is set, when the component is enabled and at each Play, so
 * values set directly on the source last only until then. playingStatus records what was asked
 * for, and PlayingStatus() checks it against the source. A routine timed from the clip's remaining
 * length ends plays that do not loop, while fades run as a single tween on the normalized volume,
 * where 1 means the data's maxVolume.
 */
#include "foundation/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "foundation/sound/AudioSourcePooler.h"
#include "foundation/sound/SoundManager.h"

namespace CorvaneTools::SoundManager {
namespace {

// std::clamp would pass NaN through to the source, so NaN is turned into silence first.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// [SECTION] Data

void Sound::SetData(std::shared_ptr<SoundData> value) {
    const bool changed = value != data;
    data = std::move(value);
    if (data && changed) {
        // Comes before RefreshData, which sets the volume using the mute flag. Setting the same
        // data again changes nothing and does not restart the sound.
        UpdateMuteStatus();
        RefreshData();
        if (data->playOnAwake) Play();
    }
}

void Sound::RefreshData() {
    engine::AudioSource* source = Source();
    if (!data || source == nullptr) return;
    source->clip = data->clip;
    source->SetOutputBus(data->OutputMixerGroup);
    // Puts the volume back to the data's maximum, or to 0 while muted, so each Play starts at full
    // level whatever level was set before.
    SetNormalizedVolume(1.0f);
    source->SetPitch(data->pitch);
    source->loop = data->loop;
    source->playOnAwake = data->playOnAwake;
    source->spatialBlend = data->spatialize3D ? 1.0f : 0.0f;
    SetMinDistance(data->minDistance);
    SetMaxDistance(data->maxDistance);
    OverridePlay = data->overridePlay;
}

void Sound::UpdateMuteStatus() {
    if (SoundManager* manager = SoundManager::Instance()) {
        mute = manager->IsMuted;
        SetNormalizedVolume(1.0f);
    }
}

void Sound::OnEnabled() {
    if (!data) return;
    UpdateMuteStatus();
    RefreshData();
    if (data->playOnAwake) Play();
}

// [SECTION] Playback

void Sound::Play() {
    RefreshData();
    // Runs after RefreshData so that what a listener changes on the source holds for this play
    // instead of being overwritten.
    OnPreprocess.Invoke(*this);
    engine::AudioSource* source = Source();
    if (source == nullptr) return;
    // No clip: its file was missing, which was said once when it loaded; this plays silence.
    if (!source->clip) return;
    // Uses the checked status, so a sound whose source has run out counts as none and starts
    // again. A paused one continues without AtSoundStart, and a playing one is restarted only with
    // OverridePlay.
    switch (PlayingStatus()) {
        case PlayingState::paused:
            Resume();
            break;
        case PlayingState::playing:
            if (OverridePlay) {
                source->Stop();
                AtSoundStart.Invoke();
                source->Play();
            }
            break;
        case PlayingState::none:
            AtSoundStart.Invoke();
            source->Play();
            break;
    }
    if (!source->IsPlaying()) {
        engine::Log::Error("a problem occurs in the play function of " + Host().Name());
        return;
    }
    playingStatus = PlayingState::playing;
    // Also reached after a resume or when the sound was left playing; the wait is then measured
    // afresh from the current playback time.
    if (enableSoundEndDetection && data && !data->loop) RefreshEndCallBack();
}

void Sound::Resume() {
    if (playingStatus == PlayingState::none) return;
    if (engine::AudioSource* source = Source()) source->UnPause();
    playingStatus = PlayingState::playing;
}

void Sound::Pause() {
    if (playingStatus == PlayingState::none) return;
    if (engine::AudioSource* source = Source()) source->Pause();
    playingStatus = PlayingState::paused;
    // The wait would go on counting during the pause and then stop the sound. Play starts a new
    // one with the time that is left.
    StopEndRoutine();
}

void Sound::Stop() {
    // The source's clock goes back to 0 with it.
    if (engine::AudioSource* source = Source()) source->Stop();
    playingStatus = PlayingState::none;
    StopEndRoutine();
}

// Does not call RefreshData, so the source keeps its current volume and pitch; only loop is
// changed. No end routine is started, so AtSoundEnd does not follow from this call.
void Sound::PlayOneShot(float volumeScale) {
    engine::AudioSource* source = Source();
    if (source == nullptr) return;
    OnPreprocess.Invoke(*this);
    source->loop = false;
    if (data) source->PlayOneShot(data->clip, volumeScale);
    playingStatus = PlayingState::playing;
}

void Sound::PlayOnce() {
    AtSoundStart.Invoke();
    if (engine::AudioSource* source = Source()) {
        source->loop = false;
        Play();
    }
}

void Sound::JumpTo(float time) {
    engine::AudioSource* source = Source();
    if (source == nullptr) return;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(time));
    engine::Log::Info(std::string("Jump to ") + text);
    source->SetTime(time);
    RefreshEndCallBack();
}

void Sound::StopAndDestroy() {
    engine::AudioSource* source = Source();
    if (source != nullptr && source->IsPlaying()) Stop();
    if (IsPooled)
        AudioSourcePooler::Destroy(source);
    else
        engine::Destroy(Host());
}

bool Sound::IsPlaying() const {
    engine::AudioSource* source = src.Get();
    return source != nullptr && source->IsPlaying();
}

PlayingState Sound::PlayingStatus() const {
    // playingStatus stays at playing when the source finishes by itself, so the source decides.
    // Paused is returned as it is, since a paused source is not playing either.
    if (playingStatus == PlayingState::playing && !IsPlaying()) return PlayingState::none;
    return playingStatus;
}

// Replaces the running wait, so at most one is pending. With a 4 second clip at 1.5 seconds, the
// new one waits 2.5 seconds.
void Sound::RefreshEndCallBack() {
    StopEndRoutine();
    if (!Host().ActiveInHierarchy()) return;
    endRoutine = StartRoutine(CheckForEnd(static_cast<double>(ClipDuration()) - PlaybackTime()));
}

void Sound::StopEndRoutine() {
    if (!endRoutine.IsNull()) StopRoutine(endRoutine);
    endRoutine = {};
}

engine::Routine Sound::CheckForEnd(double seconds) {
    co_await engine::WaitSeconds{seconds < 0.0 ? static_cast<double>(ClipDuration()) : seconds};
    // Cleared before Stop, which would otherwise find this handle through StopEndRoutine and stop
    // the very routine that is running, before AtSoundEnd is invoked.
    endRoutine = {};
    if (!data || !data->loop) Stop();
    AtSoundEnd.Invoke();
    // Last, because it may destroy the object this component is on.
    if (data && data->destroyAtEnd) StopAndDestroy();
}

// [SECTION] Fades

void Sound::FadeVolume(float endVolume, float duration, float fromVolume) {
    // Clearing the callbacks with the old tween keeps a stop requested for a cancelled fade-out
    // from ending the fade that replaces it.
    if (volumeTween.IsActive()) {
        volumeTween.Kill();
        AtFadeEnd.Clear();
    }
    engine::Ref<Sound> self(this);
    // A negative fromVolume means the current level; the FromCurrentVolume variants pass -1 for
    // this.
    const float from = fromVolume >= 0.0f ? fromVolume : NormalizedVolume();
    volumeTween = engine::Tweens::Main()
                      .Float([self] { return self->NormalizedVolume(); },
                             [self](float v) { self->SetNormalizedVolume(v); }, endVolume, duration)
                      .From(from)
                      .SetAlive([self] { return static_cast<bool>(self); })
                      .OnComplete([self] {
                          // Cleared before the call: a callback may start the next fade with its own.
                          SoundCallback ended = self->AtFadeEnd;
                          self->AtFadeEnd.Clear();
                          ended.Invoke();
                      });
}

void Sound::FadeOut(float duration, bool stopSoundAtEnd) {
    // Starts from full level even if the sound is quieter now. The stop is subscribed after this
    // call because FadeVolume clears AtFadeEnd when it replaces an active fade.
    FadeVolume(0.0f, duration, 1.0f);
    if (stopSoundAtEnd) StopAtFadeEnd();
}

void Sound::FadeOutFromCurrentVolume(float duration, bool stopSoundAtEnd) {
    FadeVolume(0.0f, duration, -1.0f);
    if (stopSoundAtEnd) StopAtFadeEnd();
}

void Sound::StopAtFadeEnd() {
    engine::Ref<Sound> self(this);
    AtFadeEnd.Subscribe([self] {
        if (Sound* sound = self.Get()) sound->Stop();
    });
}

// [SECTION] Source settings

engine::AudioSource* Sound::Source() {
    // The Ref empties when the source dies, so the next call finds or adds another. This is why
    // the accessors below use the result without a null check.
    if (engine::AudioSource* source = src.Get()) return source;
    engine::SceneObject& host = Host();
    engine::AudioSource* source = host.TryGetComponent<engine::AudioSource>();
    if (source == nullptr) source = &host.AddComponent<engine::AudioSource>();
    src = source;
    return source;
}

engine::AudioClipPtr Sound::Clip() { return Source()->clip; }
void Sound::SetClip(engine::AudioClipPtr clip) { Source()->clip = std::move(clip); }
std::string Sound::AudioMixerGroup() { return Source()->OutputBus(); }
void Sound::SetAudioMixerGroup(const std::string& group) { Source()->SetOutputBus(group); }

float Sound::Volume() { return Source()->Volume(); }

void Sound::SetVolume(float value) {
    value = Clamp01(value);
    if (data && value > data->maxVolume) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
        engine::Log::Warning(
            std::string("You try to manually set the volume higher than data max volume => pushing max volume to (") +
            text + ", you should set NormalizedVolume property instead");
        data->PushMaxVolume(value);
    }
    Source()->SetVolume(value * (mute ? 0.0f : 1.0f));
}

// Writes to the SoundData itself, so every Sound sharing it is affected. The source's volume is
// left alone until it is next set.
void Sound::SetMaxVolume(float value) {
    if (data) data->maxVolume = Clamp01(value);
}

// The inverse of SetNormalizedVolume while unmuted: with maxVolume 0.8, setting 0.5 gives the
// source 0.4, and 0.4 / 0.8 reads back as 0.5. While muted the source is at 0, so this reads 0.
float Sound::NormalizedVolume() {
    const float volume = Source()->Volume();
    if (!data) return volume;
    // An empty range (maximum 0) reads as silence rather than a division by zero.
    if (!(data->maxVolume > 0.0f)) return 0.0f;
    return Clamp01(volume / data->maxVolume);
}

void Sound::SetNormalizedVolume(float value) {
    if (!data) return;
    Source()->SetVolume(data->maxVolume * Clamp01(value) * (mute ? 0.0f : 1.0f));
}

// Unmuting goes to full normalized volume, not to the level before the mute.
void Sound::SetMute(bool value) {
    mute = value;
    SetNormalizedVolume(1.0f);
}

float Sound::Pitch() { return Source()->Pitch(); }
void Sound::SetPitch(float value) { Source()->SetPitch(value); }
bool Sound::Loop() { return Source()->loop; }
void Sound::SetLoop(bool value) { Source()->loop = value; }
bool Sound::PlayOnAwake() { return Source()->playOnAwake; }
void Sound::SetPlayOnAwake(bool value) { Source()->playOnAwake = value; }
float Sound::SpatialBlend() { return Source()->spatialBlend; }
void Sound::SetSpatialBlend(float value) { Source()->spatialBlend = Clamp01(value); }
float Sound::MinDistance() { return Source()->minDistance; }

void Sound::SetMinDistance(float value) {
    engine::AudioSource* source = Source();
    source->minDistance = std::min(value, source->maxDistance);
}

float Sound::MaxDistance() { return Source()->maxDistance; }

// Keeps the maximum from falling below the minimum: with a minimum of 5, asking for 3 gives 5.
void Sound::SetMaxDistance(float value) {
    engine::AudioSource* source = Source();
    source->maxDistance = std::max(value, source->minDistance);
}

float Sound::PlaybackTime() { return static_cast<float>(Source()->Time()); }

float Sound::ClipDuration() {
    engine::AudioClipPtr clip = Source()->clip;
    return clip ? static_cast<float>(clip->Length()) : 0.0f;
}

}  // namespace CorvaneTools::SoundManager
