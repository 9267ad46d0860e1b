/*
 * Ties a modifier to the Sound on its own object: enabling subscribes ApplyModifier to
 * OnPreprocess, disabling unsubscribes it.
 */
#include "foundation/sound/SoundModifier.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "foundation/sound/Sound.h"

namespace CorvaneTools::SoundManager {

void SoundModifier::OnEnabled() {
    Sound* sound = Host().TryGetComponent<Sound>();
    if (sound == nullptr) return;
    // Kept with the token so that OnDisabled unsubscribes from the same Sound; if that Sound is
    // gone, only the local state is cleared.
    target = sound;
    token = sound->OnPreprocess.Subscribe([this](Sound& played) { ApplyModifier(played); });
}

void SoundModifier::OnDisabled() {
    if (Sound* sound = target.Get()) sound->OnPreprocess.Unsubscribe(token);
    target.Reset();
    token = 0;
}

void PitchModifier::ApplyModifier(Sound& sound) { sound.SetPitch(engine::Random::Range(pitchRange.x, pitchRange.y)); }

void VolumeModifier::ApplyModifier(Sound& sound) {
    sound.SetNormalizedVolume(engine::Random::Range(volumeRange.x, volumeRange.y));
}

}  // namespace CorvaneTools::SoundManager
