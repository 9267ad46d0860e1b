#pragma once
// A component playing one sound description.
#include "engine/core/Component.h"

namespace CorvaneTools::SoundManager {

class Sound : public engine::Component {
public:
    void Play() {}
    void PlayOneShot(float /*volumeScale*/) {}
    void Stop() {}
    bool IsPlaying() const { return false; }
};

}  // namespace CorvaneTools::SoundManager
