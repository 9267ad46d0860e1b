#pragma once
// The jingles at the end of a level: one for a win, one for a loss, played on the level
// driver's success and fail events. Lives in the game scene beside the driver.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class LevelController;
namespace CorvaneTools::SoundManager {
class Sound;
}

class LevelEndSounds : public engine::Component {
public:
    explicit LevelEndSounds(engine::Ref<LevelController> level = {}) : level(level) {}

    engine::Ref<LevelController> level;
    engine::Ref<CorvaneTools::SoundManager::Sound> victory;
    engine::Ref<CorvaneTools::SoundManager::Sound> fail;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::SubscriptionToken successToken = 0;
    engine::SubscriptionToken failToken = 0;
};
