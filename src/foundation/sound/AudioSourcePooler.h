#pragma once
// Spare audio sources, kept across scene loads under the pooler's object (never created on
// demand; a later copy loses its component). Three are made at once; afterwards a source is
// made only when none is free. A source handed out goes where it is asked; Destroy brings it
// back, switched off, under the pooler.
// A source returned twice is queued once (it would otherwise serve two sounds at once), and a
// source that died with its parent's scene is dropped rather than handed out again.
#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "foundation/core/singletons/Singleton.h"

namespace CorvaneTools::SoundManager {

class AudioSourcePooler : public Core::DesignPatterns::Singleton<AudioSourcePooler> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.SoundManager.AudioSourcePooler";
    static constexpr Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        Core::DesignPatterns::KeepAcrossLoadsMode::Enable, Core::DesignPatterns::MultipleInstanceMode::Ignore,
        Core::DesignPatterns::AutoCreateMode::Disable, Core::DesignPatterns::DestroyMode::Component};

    std::vector<engine::Ref<engine::AudioSource>> usedSources;
    std::deque<engine::Ref<engine::AudioSource>> AvailableSoundPool;
    int prewarmedSourcePoolCount = 3;

    void SetPoolSize(int count);
    engine::AudioSource* GetAvailableSource(bool forceCreation);

    // A source, switched on, at position, under parent when given; null after "Pooled source is null".
    static engine::AudioSource* Instantiate(glm::vec3 position, engine::SceneObject* parent, bool forceCreation);
    // At the parent's position (the origin without one), under it.
    static engine::AudioSource* Instantiate(engine::SceneObject* parent);
    static engine::AudioSource* Instantiate(glm::vec3 position);
    // Back to the pool; nothing given: nothing done.
    static void Destroy(engine::AudioSource* source);

    int FreeCount() const;  // live sources waiting in the pool

protected:
    void OnCreated() override;
};

}  // namespace CorvaneTools::SoundManager
