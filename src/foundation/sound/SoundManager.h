#pragma once
// The global sound switch, as far as start-up uses it: kept for the whole run, found in
// the scenes (never created on demand), a copy in a later scene loses its object.
#include "foundation/core/singletons/Singleton.h"

namespace CorvaneTools::SoundManager {

class SoundManager : public Core::DesignPatterns::Singleton<SoundManager> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.SoundManager.SoundManager";
    static constexpr Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        Core::DesignPatterns::KeepAcrossLoadsMode::Enable, Core::DesignPatterns::MultipleInstanceMode::Ignore,
        Core::DesignPatterns::AutoCreateMode::Disable, Core::DesignPatterns::DestroyMode::SceneObject};

    bool IsMuted = false;

    // No sounds play yet; the switch is kept for them.
    void MuteAll(bool value) { IsMuted = value; }
};

}  // namespace CorvaneTools::SoundManager
