#pragma once
// Freezes a running level: entity systems off, time scale 0, waves and the crowd check held,
// sound muted. One for the whole run; it acts on the game scene loaded at the time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class SystemBase;
}

class PauseManager : public engine::Component {
public:
    static inline PauseManager* INSTANCE = nullptr;

    bool IsGamePaused = false;
    bool wasMute = false;  // the global mute before the pause
    engine::Event<bool> OnPause;

    void PauseGame();
    void ResumeGame();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    // The systems a pause switched off; a resume switches on exactly these.
    std::vector<engine::SystemBase*> pausedSystems;
};
