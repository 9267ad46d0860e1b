#pragma once
// Small changes to a Sound just before each play and one-shot (after its data was applied):
// a modifier on the Sound's object joins its preprocess step while enabled.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace CorvaneTools::SoundManager {

class Sound;

class SoundModifier : public engine::Component {
public:
    virtual void ApplyModifier(Sound& sound) = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<Sound> target;
    engine::SubscriptionToken token = 0;
};

// A fresh pitch on every play, uniform in [pitchRange.x, pitchRange.y].
class PitchModifier : public SoundModifier {
public:
    glm::vec2 pitchRange{1.0f, 1.0f};
    void ApplyModifier(Sound& sound) override;
};

// A fresh normalised volume on every play, uniform in [volumeRange.x, volumeRange.y].
class VolumeModifier : public SoundModifier {
public:
    glm::vec2 volumeRange{1.0f, 1.0f};
    void ApplyModifier(Sound& sound) override;
};

}  // namespace CorvaneTools::SoundManager
