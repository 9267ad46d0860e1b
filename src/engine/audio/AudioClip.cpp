#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/data/FileIO.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextClipId{1};

struct ClipCache {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr, std::less<>> clips;  // null entries: failed, logged once
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate, int channels) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, 36 + dataBytes, 4);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, static_cast<std::uint32_t>(channels), 2);
    PutLE(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLE(out, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    PutLE(out, static_cast<std::uint32_t>(channels * 2), 2);
    PutLE(out, 16, 2);
    for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
    PutLE(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLE(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

AudioClipPtr AudioClip::FromWav(std::string name, std::vector<std::uint8_t> bytes) {
    // SDL's WAV reader needs no audio device: it gives the format and the sample count.
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
        Log::Error("Audio: clip \"" + name + "\" is not a readable WAV file (" + SDL_GetError() + "); it stays silent");
        return nullptr;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        Log::Error("Audio: clip \"" + name + "\" has no usable sample format; it stays silent");
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->wavBytes = std::move(bytes);
    clip->sampleRate = spec.freq;
    clip->channels = spec.channels;
    clip->length = static_cast<double>(length / static_cast<Uint32>(frameBytes)) / spec.freq;
    clip->id = nextClipId.fetch_add(1);
    return clip;
}

AudioClipPtr AudioClip::Tone(std::string name, double seconds, double hertz, int sampleRate) {
    const auto count = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(
            8000.0 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / sampleRate));
    return FromWav(std::move(name), MakeWav(samples, sampleRate, 1));
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    ClipCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    AudioClipPtr clip;
    if (std::optional<std::filesystem::path> file = Resources::Default().AssetFile(path, ".wav")) {
        ReadResult read = ReadWholeFile(*file);
        if (read.Ok()) {
            std::string name(path.substr(path.find_last_of('/') + 1));
            clip = FromWav(std::move(name), std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()));
        } else {
            Log::Error("Audio: no clip \"" + std::string(path) + "\" (" + read.error + "); it stays silent");
        }
    }
    cache.clips.emplace(std::string(path), clip);
    return clip;
}

void AudioClip::ClearCache() {
    ClipCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
}

}  // namespace engine
