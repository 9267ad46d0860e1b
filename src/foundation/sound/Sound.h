#pragma once
// One playing sound on a scene object. Until the audio module lands it only keeps its state, so
// the callers' order of plays and stops can be followed.
#include "engine/core/Component.h"

namespace CorvaneTools::SoundManager {

class Sound : public engine::Component {
public:
    void Play() { playing = true; }
    void PlayOneShot(float volumeScale) {
        (void)volumeScale;
        ++oneShots;
    }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

    int oneShots = 0;

private:
    bool playing = false;
};

}  // namespace CorvaneTools::SoundManager
