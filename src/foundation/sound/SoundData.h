#pragma once
// One sound described as data: which clip, how loud at most, pitch, loop, what happens at
// its end, 2D or 3D. Data assets live in assets/SoundData/<Name>.json:
//     { "clip": "Sounds/gunshot", "maxVolume": 0.8, "pitch": 1, "loop": false }
// and are shared: a change to one (maxVolume pushed by a Sound) reaches every sound bound to it.
// A missing asset logs one line and answers null; a missing clip file logs one line and the
// sound plays silence.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/data/Fields.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class SceneObject;
}

namespace CorvaneTools::SoundManager {

class Sound;

class SoundData : public std::enable_shared_from_this<SoundData> {
public:
    std::string name;               // the asset's name; objects made for it are "<name>(source)"
    engine::AudioClipPtr clip;      // from clipPath when loaded
    std::string clipPath;           // "Sounds/gunshot" (assets/Sounds/gunshot.wav)
    std::string OutputMixerGroup;   // output bus by name; "" the master bus
    float maxVolume = 1.0f;         // the source volume normalised volume 1 maps to; 0..1
    float pitch = 1.0f;             // 0.05..3
    bool playOnAwake = false;       // play once the data is bound or the sound is enabled
    bool loop = false;
    bool overridePlay = false;      // a play request while playing restarts the clip
    bool destroyAtEnd = false;      // destroy (or return to the pool) when the clip ends
    bool spatialize3D = false;      // spatial blend 1 instead of 0
    float minDistance = 1.0f;       // metres, 3D attenuation start
    float maxDistance = 500.0f;     // metres, 3D attenuation end

    template <class V>
    void Visit(V& v) {
        v.Field("clip", clipPath);
        v.Field("OutputMixerGroup", OutputMixerGroup);
        v.Field("maxVolume", maxVolume, engine::Range{0.0f, 1.0f});
        v.Field("pitch", pitch, engine::Range{0.05f, 3.0f});
        v.Field("playOnAwake", playOnAwake);
        v.Field("loop", loop);
        v.Field("overridePlay", overridePlay);
        v.Field("destroyAtEnd", destroyAtEnd);
        v.Field("spatialize3D", spatialize3D);
        v.Field("minDistance", minDistance, engine::Range{0.0f, 1.0e6f});
        v.Field("maxDistance", maxDistance, engine::Range{0.0f, 1.0e6f});
    }

    // "SoundData/Gunshot" reads assets/SoundData/Gunshot.json once; the same data after.
    static std::shared_ptr<SoundData> Load(std::string_view path);
    static void ClearCache();  // tests
    // Run-time data around a clip.
    static std::shared_ptr<SoundData> Create(engine::AudioClipPtr clip, float maxVolume, bool loop);

    engine::AudioClipPtr Clip() const { return clip; }
    float MaxVolume() const { return maxVolume; }
    float Pitch() const { return pitch; }
    bool PlayOnAwake() const { return playOnAwake; }
    bool Loop() const { return loop; }
    bool OverridePlay() const { return overridePlay; }
    bool DestroyAtEnd() const { return destroyAtEnd; }
    bool Spatialize3D() const { return spatialize3D; }
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    // Unclamped, on purpose: a Sound raising its volume past the maximum lands here.
    void PushMaxVolume(float value) { maxVolume = value; }

    // The Sound on target (added when missing) bound to this data.
    Sound* CreateSound(engine::SceneObject& target, bool isPooled);
    // A new object "<name>(source)" with an audio source under parent (none: the scene root),
    // at local position zero, bound to this data.
    Sound* CreateSound(engine::SceneObject* parent = nullptr);
    // The same on a source from AudioSourcePooler; null when none could be had.
    Sound* CreatePooledSound(engine::SceneObject* parent = nullptr);

private:
    std::shared_ptr<SoundData> Self();
};

// Settings record kept with sounds; nothing reads it yet.
struct SoundTransition {
    bool useTransition = false;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool useOffset = false;
    float TransitionOffset = 0.0f;

    template <class V>
    void Visit(V& v) {
        v.Field("useTransition", useTransition);
        v.Field("Curve", Curve);
        v.Field("useOffset", useOffset);
        v.Field("TransitionOffset", TransitionOffset);
    }
};

}  // namespace CorvaneTools::SoundManager
