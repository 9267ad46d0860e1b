#pragma once
// A component playing one SoundData through the audio source on its object: play, pause,
// stop, one-shots, fades on scaled game time, an end routine for clips that do not loop, and
// a mute multiplier driven by SoundManager. Fire sounds of weapons are Sounds:
//
//     Sound* shot = SoundData::Load("SoundData/Gunshot")->CreateSound(&weaponObject);
//     shot->PlayOneShot(1.0f);                         // each shot, over the ones still ringing
//     loopSound->FadeOut(0.1f, true);                  // a continuous weapon's loop on release
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/sound/SoundData.h"

namespace CorvaneTools::SoundManager {

enum class PlayingState { none = 0, playing = 1, paused = 2 };

using SoundCallback = engine::Event<>;

class Sound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> src;  // found or added on first use
    PlayingState playingStatus = PlayingState::none;
    std::shared_ptr<SoundData> data;
    bool enableSoundEndDetection = true;  // the end routine for plays that do not loop
    bool OverridePlay = false;             // copied from the data
    bool mute = false;                     // source volume × 0
    bool IsPooled = false;                 // the source came from AudioSourcePooler
    SoundCallback AtSoundEnd, AtSoundStart, AtFadeEnd;
    engine::Event<Sound&> OnPreprocess;    // every play and one-shot, after the data was applied
    engine::RoutineHandle endRoutine;
    engine::Tween volumeTween;

    // [SECTION] Data
    const std::shared_ptr<SoundData>& Data() const { return data; }
    void SetData(std::shared_ptr<SoundData> value);
    void RefreshData();
    void UpdateMuteStatus();

    // [SECTION] Playback
    void Play();
    void Resume();
    void Pause();
    void Stop();
    void PlayOneShot(float volumeScale);
    void PlayOnce();
    void JumpTo(float time);
    void StopAndDestroy();
    bool IsPlaying() const;
    PlayingState PlayingStatus() const;

    // [SECTION] Fades (scaled game time; one at a time, a new one cancels the last and its end callbacks)
    void FadeVolume(float endVolume, float duration, float fromVolume);
    void FadeIn(float duration) { FadeVolume(1.0f, duration, 0.0f); }
    void FadeInFromCurrentVolume(float duration) { FadeVolume(1.0f, duration, -1.0f); }
    void FadeOut(float duration, bool stopSoundAtEnd);
    void FadeOutFromCurrentVolume(float duration, bool stopSoundAtEnd);

    // [SECTION] Source settings
    engine::AudioSource* Source();
    engine::AudioClipPtr Clip();
    void SetClip(engine::AudioClipPtr clip);
    std::string AudioMixerGroup();
    void SetAudioMixerGroup(const std::string& group);
    float Volume();
    void SetVolume(float value);
    void SetMaxVolume(float value);
    float NormalizedVolume();
    void SetNormalizedVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    float Pitch();
    void SetPitch(float value);
    bool Loop();
    void SetLoop(bool value);
    bool PlayOnAwake();
    void SetPlayOnAwake(bool value);
    float SpatialBlend();
    void SetSpatialBlend(float value);
    float MinDistance();
    void SetMinDistance(float value);
    float MaxDistance();
    void SetMaxDistance(float value);
    float PlaybackTime();
    float ClipDuration();

protected:
    void OnEnabled() override;

private:
    void RefreshEndCallBack();
    void StopEndRoutine();
    void StopAtFadeEnd();
    engine::Routine CheckForEnd(double seconds);
};

}  // namespace CorvaneTools::SoundManager
