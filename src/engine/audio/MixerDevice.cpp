/*
 * Plays voices through SDL2_mixer on a fixed set of channels. Start takes the clip's decoded chunk
 * or a variant resampled for the pitch, cuts it when playback begins partway, and returns an id
 * made of a serial number and the channel. Stop, SetPaused and SetVolume turn that id back into a
 * channel through ChannelOf, which refuses it once another voice has the channel. The mixer reads
 * chunk memory while it plays, so a chunk has to outlive its use on a channel.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Must not pass 256, because a voice id keeps the channel in its low 8 bits.
constexpr int kChannels = 64;
// Bounds memory, since each variant is a full resampled copy of the clip.
constexpr std::size_t kPitchVariantsPerClip = 32;

// A chunk over samples we own (Mix_QuickLoad_RAW does not copy).
struct OwnedChunk {
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    OwnedChunk() = default;
    explicit OwnedChunk(std::vector<std::uint8_t> data) : bytes(std::move(data)) {
        // Empty data leaves the chunk null, which Start treats as nothing to play.
        if (!bytes.empty()) chunk = Mix_QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
    }
    // A copy would free the same chunk twice and point into the other object's bytes.
    OwnedChunk(const OwnedChunk&) = delete;
    OwnedChunk& operator=(const OwnedChunk&) = delete;
    ~OwnedChunk() {
        // Runs before the bytes member is destroyed, so the samples still exist while the mixer
        // lets go of the chunk.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

struct ClipChunks {
    Mix_Chunk* base = nullptr;  // decoded into the device's format by SDL2_mixer
    std::map<int, std::unique_ptr<OwnedChunk>> pitched;  // by pitch in hundredths
};

class MixerDevice final : public AudioDevice {
public:
    MixerDevice(int frequency, Uint16 format, int channels) : frequency(frequency), format(format), outChannels(channels) {
        Mix_AllocateChannels(kChannels);
        channelVoice.assign(kChannels, 0);
        temporary.resize(kChannels);
    }
    ~MixerDevice() override {
        // Everything is silenced before any samples are freed, and chunks go before the mixer and
        // SDL's audio are closed.
        Mix_HaltChannel(-1);
        temporary.clear();
        for (auto& [id, chunks] : clips) {
            chunks.pitched.clear();
            if (chunks.base) Mix_FreeChunk(chunks.base);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string Name() const override {
        const char* driver = SDL_GetCurrentAudioDriver();
        return std::string("SDL2_mixer (") + (driver ? driver : "?") + ", " + std::to_string(frequency) + " Hz)";
    }

    VoiceId Start(const AudioClip& clip, const VoiceStart& start) override {
        Mix_Chunk* chunk = ChunkFor(clip, start.pitch);
        if (chunk == nullptr) return 0;
        std::unique_ptr<OwnedChunk> part;
        if (start.offset > 0.0) {
            // A jump into the clip: the rest of it, or for a loop the clip turned round at that point.
            const std::size_t frameBytes = FrameBytes();
            const std::size_t frames = chunk->alen / frameBytes;
            // The offset counts seconds of the unpitched clip, but the chunk is already resampled:
            // 1 s at pitch 2 and 48000 Hz is frame 24000. The minimum holds a jump to the very end
            // inside the chunk.
            const auto at = std::min(frames, static_cast<std::size_t>(start.offset / start.pitch * frequency));
            std::vector<std::uint8_t> bytes(chunk->abuf + at * frameBytes, chunk->abuf + frames * frameBytes);
            // For a loop of frames ABCDE entered at C the chunk becomes CDEAB, so repeating it
            // whole gives the right order.
            if (start.loop) bytes.insert(bytes.end(), chunk->abuf, chunk->abuf + at * frameBytes);
            part = std::make_unique<OwnedChunk>(std::move(bytes));
            chunk = part->chunk;
            // A jump to the end without looping leaves no frames, so there is nothing to hear.
            if (chunk == nullptr) return 0;
        }
        // The first -1 asks for any free channel; the last argument repeats forever at -1 and
        // plays once at 0.
        const int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: this voice is not heard
        // The channel was free, so what it played before is done with.
        temporary[channel] = std::move(part);
        // The channel keeps the volume of its previous voice until this is set.
        Mix_Volume(channel, MixVolume(start.volume));
        // The first voice, on channel 3, gets 1 × 256 + 3 = 259. The serial is raised before use,
        // so an id is never 0, the value for no voice.
        const VoiceId voice = (++lastVoice << 8) | static_cast<VoiceId>(channel);
        channelVoice[channel] = voice;
        return voice;
    }

    void Stop(VoiceId voice) override {
        if (int channel = ChannelOf(voice); channel >= 0) {
            Mix_HaltChannel(channel);
            // Forgets the id, so later calls with it find no channel.
            channelVoice[channel] = 0;
        }
    }
    void SetPaused(VoiceId voice, bool paused) override {
        if (int channel = ChannelOf(voice); channel >= 0) {
            if (paused)
                Mix_Pause(channel);
            else
                Mix_Resume(channel);
        }
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }
    // The mixer counts paused channels as playing too.
    int PlayingVoiceCount() const override { return Mix_Playing(-1); }

private:
    // 16-bit stereo gives 16 / 8 × 2 = 4 bytes per frame.
    std::size_t FrameBytes() const { return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * outChannels); }
    static int MixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    int ChannelOf(VoiceId voice) const {
        if (voice == 0) return -1;
        const int channel = static_cast<int>(voice & 0xff);
        // The low byte can reach 255, so the range test must come before the lookup. A voice that
        // ended by itself still matches until its channel is reused; calls then act on an idle
        // channel.
        return channel < kChannels && channelVoice[channel] == voice ? channel : -1;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        ClipChunks& chunks = clips[clip.Id()];
        if (chunks.base == nullptr) {
            const auto& wav = clip.WavBytes();
            // The final 1 lets the mixer close the reader. The decoded chunk has its own samples
            // and does not depend on the clip's bytes afterwards.
            chunks.base = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
            if (chunks.base == nullptr) {
                Log::Error("Audio: the mixer cannot decode clip \"" + clip.Name() + "\" (" + Mix_GetError() + ")");
                return nullptr;
            }
        }
        // Rounding lets near pitches share a variant: 1.254 and 1.25 both give 125, and 1.004
        // gives 100, the base chunk itself.
        const int key = static_cast<int>(std::lround(pitch * 100.0f));
        if (key == 100 || key <= 0) return chunks.base;
        if (auto it = chunks.pitched.find(key); it != chunks.pitched.end()) return it->second->chunk;
        // The map is ordered by pitch, so the variant that goes is the lowest pitch, not the
        // oldest.
        if (chunks.pitched.size() >= kPitchVariantsPerClip) {
            // Silence whatever still plays the variant that goes.
            Mix_Chunk* old = chunks.pitched.begin()->second->chunk;
            for (int channel = 0; channel < kChannels; ++channel)
                if (Mix_GetChunk(channel) == old) Mix_HaltChannel(channel);
            chunks.pitched.erase(chunks.pitched.begin());
        }
        auto variant = std::make_unique<OwnedChunk>(Resample(*chunks.base, key / 100.0));
        // Taken before the move; the map's unique_ptr keeps the chunk at the same address.
        Mix_Chunk* chunk = variant->chunk;
        chunks.pitched.emplace(key, std::move(variant));
        return chunk;
    }

    // Plays `speed` times as fast (a tape): linear interpolation between frames.
    std::vector<std::uint8_t> Resample(const Mix_Chunk& base, double speed) const {
        // Only native 16-bit samples are interpolated; any other format is copied at its original
        // speed.
        if (format != AUDIO_S16SYS) return std::vector<std::uint8_t>(base.abuf, base.abuf + base.alen);
        const auto* in = reinterpret_cast<const std::int16_t*>(base.abuf);
        const std::size_t frames = base.alen / FrameBytes();
        // Faster means shorter: 48000 frames at speed 2 become 24000.
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / speed);
        std::vector<std::uint8_t> bytes(outFrames * FrameBytes());
        auto* out = reinterpret_cast<std::int16_t*>(bytes.data());
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double at = static_cast<double>(f) * speed;
            const auto i = static_cast<std::size_t>(at);
            // The last frame has no successor and blends with itself. With no input frames the
            // loop does not run, so frames - 1 cannot wrap.
            const std::size_t j = std::min(i + 1, frames - 1);
            // At speed 1.5, output frame 1 falls at 1.5: i is 1, j is 2 and t is 0.5, halfway
            // between the two.
            const double t = at - static_cast<double>(i);
            for (int c = 0; c < outChannels; ++c) {
                const double a = in[i * outChannels + c];
                const double b = in[j * outChannels + c];
                out[f * outChannels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
            }
        }
        return bytes;
    }

    int frequency;
    Uint16 format;
    int outChannels;
    VoiceId lastVoice = 0;
    std::vector<VoiceId> channelVoice;
    std::vector<std::unique_ptr<OwnedChunk>> temporary;  // per channel: a jump's chunk while it plays
    std::map<std::uint64_t, ClipChunks> clips;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        whyNot = Mix_GetError();
        // Undoes the step that succeeded; after a full success the device's destructor does both.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have settled on other values than those asked for, and the frame arithmetic
    // must use the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<MixerDevice>(frequency, format, channels);
}

}  // namespace engine
