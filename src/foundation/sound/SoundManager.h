#pragma once
// The global mute: kept for the whole run, found in the scenes (never created on demand), a
// copy in a later scene loses its object. A muted sound keeps playing at volume 0; a sound
// that is disabled meanwhile takes the state when next enabled. The player profile holds the
// setting; game start applies it.
#include <vector>

#include "engine/core/Event.h"
#include "foundation/core/singletons/Singleton.h"

namespace CorvaneTools::SoundManager {

class Sound;

class SoundManager : public Core::DesignPatterns::Singleton<SoundManager> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.SoundManager.SoundManager";
    static constexpr Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        Core::DesignPatterns::KeepAcrossLoadsMode::Enable, Core::DesignPatterns::MultipleInstanceMode::Ignore,
        Core::DesignPatterns::AutoCreateMode::Disable, Core::DesignPatterns::DestroyMode::SceneObject};

    bool IsMuted = false;
    engine::Event<bool> OnMuteChange;

    // Every Sound on an active object in the loaded scenes.
    static std::vector<Sound*> GetAllActiveSounds();
    static void SetAllSoundMute(bool mute);
    void MuteAll(bool value);
    void ToggleMuteAll() { MuteAll(!IsMuted); }
};

}  // namespace CorvaneTools::SoundManager
