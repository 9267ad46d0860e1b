/*
 * Turns WAV bytes into immutable clips and caches those loaded by path. Load and Tone both end in
 * FromWav, which walks the header only for rate, channels and length; the bytes are kept as they
 * came for the device to decode. Tone builds its bytes with MakeWav, so a generated clip passes
 * the same reader as a file. The cache sits behind a mutex, while ids come from an atomic counter,
 * so FromWav needs no lock.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextClipId{1};

struct ClipCache {
    std::mutex mutex;
    // The transparent comparison lets Load search with a string_view without building a string
    // first.
    std::map<std::string, AudioClipPtr, std::less<>> clips;  // null entries: failed, logged once
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// Lowest byte first whatever the machine's own order: 44100 in two bytes becomes 0x44, 0xAC.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Does no bounds check: the caller makes sure that `bytes` bytes exist from `at` on.
std::uint32_t GetLE(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return value;
}

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    std::uint32_t blockAlign = 0;  // bytes per frame
    std::uint32_t dataBytes = 0;
};

// The RIFF chunks we need (format and data) of an integer or float PCM file. Our own reader
// rather than SDL's: it needs nothing from SDL, which headless runs never start.
std::optional<WavFormat> ReadWavFormat(const std::vector<std::uint8_t>& in) {
    auto tag = [&](std::size_t at, const char* text) { return std::memcmp(in.data() + at, text, 4) == 0; };
    if (in.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) return std::nullopt;
    WavFormat format;
    bool haveFormat = false, haveData = false;
    // Each turn needs the eight bytes of a chunk header. Chunks with other tags are stepped over,
    // and format and data may come in either order.
    for (std::size_t at = 12; at + 8 <= in.size();) {
        const std::uint32_t size = GetLE(in, at + 4, 4);
        // The loop's condition keeps body within the file, so the subtraction for a truncated data
        // chunk cannot wrap below zero.
        const std::size_t body = at + 8;
        if (tag(at, "fmt ") && size >= 16 && body + 16 <= in.size()) {
            const std::uint32_t kind = GetLE(in, body, 2);
            if (kind != 1 && kind != 3 && kind != 0xFFFE) return std::nullopt;  // compressed
            format.channels = static_cast<int>(GetLE(in, body + 2, 2));
            format.sampleRate = static_cast<int>(GetLE(in, body + 4, 4));
            format.blockAlign = GetLE(in, body + 12, 2);
            haveFormat = true;
        } else if (tag(at, "data")) {
            // A truncated file plays what it holds.
            format.dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, in.size() - body));
            haveData = true;
        }
        // Chunks start on even offsets: one at 12 with size 5 has its body at 20, and the next
        // chunk is at 26, past a padding byte.
        at = body + size + (size & 1);
    }
    // FromWav divides by the block size and the rate, so zeros stop here. A rate too large for int
    // turns negative and is refused too.
    if (!haveFormat || !haveData || format.channels <= 0 || format.sampleRate <= 0 || format.blockAlign == 0)
        return std::nullopt;
    return format;
}

}  // namespace

std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate, int channels) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // 44 is the header written below: 12 bytes of RIFF, 24 of format and 8 that introduce the
    // data.
    out.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own tag and size field, hence 36 and not 44.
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
    std::optional<WavFormat> format = ReadWavFormat(bytes);
    if (!format) {
        Log::Error("Audio: clip \"" + name + "\" is not a PCM WAV file; it stays silent");
        return nullptr;
    }
    // The constructor is private, which make_shared cannot reach.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->wavBytes = std::move(bytes);
    clip->sampleRate = format->sampleRate;
    clip->channels = format->channels;
    // The integer division counts whole frames only: 44101 bytes in 2-byte frames are 22050
    // frames, exactly 1 second at 22050 Hz.
    clip->length = static_cast<double>(format->dataBytes / format->blockAlign) / format->sampleRate;
    clip->id = nextClipId.fetch_add(1);
    return clip;
}

AudioClipPtr AudioClip::Tone(std::string name, double seconds, double hertz, int sampleRate) {
    // Rounded to the nearest frame: 0.5 s at 22050 Hz is 11025 samples. A negative length gives a
    // valid clip of length 0.
    const auto count = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(
            8000.0 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / sampleRate));
    return FromWav(std::move(name), MakeWav(samples, sampleRate, 1));
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    ClipCache& cache = Cache();
    // Held through the read as well, so two threads asking for one path cannot load it twice; the
    // second waits and finds the entry.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    AudioClipPtr clip;
    if (std::optional<std::filesystem::path> file = Resources::Default().AssetFile(path, ".wav")) {
        ReadResult read = ReadDataFile(Resources::Default().Root(), *file, FileCaps::kSound);
        if (read.Ok()) {
            // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which keeps the
            // whole path as the name.
            std::string name(path.substr(path.find_last_of('/') + 1));
            clip = FromWav(std::move(name), std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()));
        } else {
            Log::Error("Audio: no clip \"" + std::string(path) + "\" (" + read.error + "); it stays silent");
        }
    }
    // Failures are stored too, so later calls return null without touching the file again until
    // ClearCache.
    cache.clips.emplace(std::string(path), clip);
    return clip;
}

void AudioClip::ClearCache() {
    ClipCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
}

}  // namespace engine
