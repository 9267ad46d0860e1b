/*
 * Applies one mute state to the Sounds found at the time of the call.
 */
#include "foundation/sound/SoundManager.h"

#include "engine/core/Find.h"
#include "foundation/sound/Sound.h"

namespace CorvaneTools::SoundManager {

std::vector<Sound*> SoundManager::GetAllActiveSounds() { return engine::FindAll<Sound>(); }

void SoundManager::SetAllSoundMute(bool mute) {
    for (Sound* sound : GetAllActiveSounds()) sound->SetMute(mute);
}

void SoundManager::MuteAll(bool value) {
    // Stored before the event, so listeners reading IsMuted see the new value.
    IsMuted = value;
    SetAllSoundMute(value);
    OnMuteChange.Invoke(IsMuted);
}

}  // namespace CorvaneTools::SoundManager
