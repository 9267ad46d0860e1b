/*
 * Loads the win and loss sounds once at creation and ties them to the driver's events only while
 * the component is enabled, so the level reference must be set before enabling.
 */
#include "flow/level/LevelEndSounds.h"

#include "flow/level/LevelController.h"
#include "foundation/sound/Sound.h"
#include "foundation/sound/SoundData.h"

using CorvaneTools::SoundManager::Sound;
using CorvaneTools::SoundManager::SoundData;

namespace {

Sound* MakeSound(const char* path, engine::SceneObject& parent) {
    std::shared_ptr<SoundData> data = SoundData::Load(path);
    // Missing sound data gives null, and the event handlers then play nothing.
    return data ? data->CreateSound(&parent) : nullptr;
}

}  // namespace

void LevelEndSounds::OnCreated() {
    victory = MakeSound("SoundData/Victory", Host());
    fail = MakeSound("SoundData/Fail", Host());
}

void LevelEndSounds::OnEnabled() {
    LevelController* driver = level.Get();
    if (driver == nullptr) return;
    successToken = driver->OnLevelSuccess.Subscribe([this] {
        if (Sound* sound = victory.Get()) sound->Play();
    });
    failToken = driver->OnLevelFail.Subscribe([this] {
        if (Sound* sound = fail.Get()) sound->Play();
    });
}

void LevelEndSounds::OnDisabled() {
    if (LevelController* driver = level.Get()) {
        driver->OnLevelSuccess.Unsubscribe(successToken);
        driver->OnLevelFail.Unsubscribe(failToken);
    }
    // Cleared even when the driver is already gone, so no old token is kept for a later disable.
    successToken = failToken = 0;
}
