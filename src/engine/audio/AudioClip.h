#pragma once
// A sound file in memory: the WAV bytes (each device decodes them its own way) and what the
// clocks need, its length. Clips are shared and immutable; the sound files live under
// assets/Sounds, made by scripts/make-sounds.
//
//     engine::AudioClipPtr shot = engine::AudioClip::Load("Sounds/gunshot");   // Sounds/gunshot.wav
//
// A missing or unreadable file logs one line (once per path) and answers null: whatever
// was to play it stays silent.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Through the resource root; the same clip on every later call, null after one line.
    static AudioClipPtr Load(std::string_view path);
    // A WAV file's bytes; null after one line naming `name` when they do not decode.
    static AudioClipPtr FromWav(std::string name, std::vector<std::uint8_t> bytes);
    // A sine tone (0 Hz: silence) of the given length, mono 16-bit; for tests and benches.
    static AudioClipPtr Tone(std::string name, double seconds, double hertz = 440.0, int sampleRate = 22050);
    // Forgets the loaded clips (tests); clips already handed out stay valid.
    static void ClearCache();

    const std::string& Name() const { return name; }
    double Length() const { return length; }  // seconds at pitch 1
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    std::uint64_t Id() const { return id; }   // unique for the process; devices key their data on it
    const std::vector<std::uint8_t>& WavBytes() const { return wavBytes; }

private:
    AudioClip() = default;
    std::string name;
    std::vector<std::uint8_t> wavBytes;
    double length = 0.0;
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t id = 0;
};

// A 16-bit PCM WAV file around the samples (interleaved when channels > 1).
std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate, int channels);

}  // namespace engine
