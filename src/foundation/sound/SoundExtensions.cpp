/*
 * Wraps a bare clip in fresh SoundData and lets that data create the Sound.
 */
#include "foundation/sound/SoundExtensions.h"

#include "engine/core/Log.h"
#include "foundation/sound/AudioSourcePooler.h"
#include "foundation/sound/Sound.h"
#include "foundation/sound/SoundData.h"

namespace CorvaneTools::SoundManager::SoundExtensions {

Sound* CreateSound(engine::AudioClipPtr clip, float volume, bool loop, bool isPooled) {
    // Checked before any data is built; the unpooled path needs no pooler.
    if (isPooled && AudioSourcePooler::Instance() == nullptr) {
        engine::Log::Error("No sound manager in scene");
        return nullptr;
    }
    std::shared_ptr<SoundData> data = SoundData::Create(std::move(clip), volume, loop);
    // The data is already shared, so the Sound gets this object, not a copy.
    return isPooled ? data->CreatePooledSound(nullptr) : data->CreateSound(nullptr);
}

}  // namespace CorvaneTools::SoundManager::SoundExtensions
