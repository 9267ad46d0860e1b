#pragma once
// A sound around a bare clip, made at the scene root or on a pooled source.
#include "engine/audio/AudioClip.h"

namespace CorvaneTools::SoundManager {

class Sound;

namespace SoundExtensions {
// Null after "No sound manager in scene" when pooled and no AudioSourcePooler is there.
Sound* CreateSound(engine::AudioClipPtr clip, float volume, bool loop, bool isPooled);
}  // namespace SoundExtensions

}  // namespace CorvaneTools::SoundManager
