#pragma once
// The audio module: one output device for the process and the frame's advance of every
// live source's clock. InstallEngineModules puts Update into the Render phase (after the
// tweens that fade volumes), on the unscaled step: like a sound card, playback ignores the
// time scale, and headless runs repeat exactly.
//
// Open(AudioOutput::Mixer) plays through SDL2_mixer; a device that cannot open logs one line
// and the null device answers. Until Open, the null device is in use.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSource;

enum class AudioOutput { Null, Mixer };

class Audio {
public:
    static AudioDevice& Open(AudioOutput output);
    // Back to the null device; sources keep playing on their clocks, silently.
    static void Close();
    static AudioDevice& Device();

    // Advances every live source by the frame's unscaled time and sends volumes to the device.
    static void Update(float unscaledDelta);

    // Output buses (mixer groups) by name; "" is the master bus, always there. A bus's
    // volume (0..1, default 1) multiplies every source routed to it.
    static int BusIndex(std::string_view name);  // created on first use
    static const std::string& BusName(int index);
    static void SetBusVolume(std::string_view name, float volume);
    static float BusVolume(int index);

    static int LiveSourceCount();
    // Plays and one-shots started since the process began (the bot's summary counts them).
    static long long PlaysStarted();

private:
    friend class AudioSource;
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static void CountPlay();
};

}  // namespace engine
