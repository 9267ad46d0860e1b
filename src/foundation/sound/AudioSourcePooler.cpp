/*
 * Lends out audio sources and takes them back, so that sounds can reuse them. A source moves
 * between two lists on the single pooler: Instantiate takes it from the free queue or makes one,
 * switches it on and records it as used; Destroy reverses this and queues it at the back. Both
 * lists hold Refs, since a source can die with the object it was parented to.
 */
#include "foundation/sound/AudioSourcePooler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace CorvaneTools::SoundManager {

void AudioSourcePooler::OnCreated() {
    Singleton<AudioSourcePooler>::OnCreated();
    // A refused copy is on its way out: it keeps no sources.
    if (Instance() != this) return;
    usedSources.clear();
    AvailableSoundPool.clear();
    SetPoolSize(prewarmedSourcePoolCount);
}

// Dead entries stay in the queue until GetAvailableSource pops them, so the queue's size can be
// larger than this count.
int AudioSourcePooler::FreeCount() const {
    return static_cast<int>(std::count_if(AvailableSoundPool.begin(), AvailableSoundPool.end(),
                                          [](const engine::Ref<engine::AudioSource>& s) { return s.Get() != nullptr; }));
}

// Only grows the pool: with one free source and a count of 3 it makes two, and with five free it
// does nothing.
void AudioSourcePooler::SetPoolSize(int count) {
    while (FreeCount() < count) {
        // Creation is forced because an unforced call would take a free source and Destroy would
        // put the same one back, so the count would not rise and the loop would not end.
        engine::AudioSource* source = Instantiate(glm::vec3(0.0f), &Host(), true);
        if (source == nullptr) return;
        Destroy(source);
    }
}

// Takes the source that has waited longest. It does not switch it on, place it or record it as
// used; Instantiate does that.
engine::AudioSource* AudioSourcePooler::GetAvailableSource(bool forceCreation) {
    if (!forceCreation) {
        while (!AvailableSoundPool.empty()) {
            engine::AudioSource* source = AvailableSoundPool.front().Get();
            AvailableSoundPool.pop_front();
            // One that died with its object (a scene swap took it) is dropped.
            if (source != nullptr && !source->IsDestroying()) return source;
        }
    }
    engine::SceneObject& object = engine::SceneObject::Create("PooledAudioSource");
    return &object.AddComponent<engine::AudioSource>();
}

engine::AudioSource* AudioSourcePooler::Instantiate(glm::vec3 position, engine::SceneObject* parent,
                                                    bool forceCreation) {
    AudioSourcePooler* pooler = Instance();
    engine::AudioSource* source = pooler != nullptr ? pooler->GetAvailableSource(forceCreation) : nullptr;
    if (source == nullptr) {
        engine::Log::Error("Pooled source is null");
        return nullptr;
    }
    engine::SceneObject& object = source->Host();
    object.SetActive(true);
    object.SetPosition(position);
    // Without a parent, a reused source stays under the pooler, where Destroy had put it.
    if (parent != nullptr) object.SetParent(parent);
    // Sources that died with their parents' scenes leave the list here.
    std::erase_if(pooler->usedSources, [](const engine::Ref<engine::AudioSource>& s) { return s.Get() == nullptr; });
    pooler->usedSources.push_back(source);
    return source;
}

engine::AudioSource* AudioSourcePooler::Instantiate(engine::SceneObject* parent) {
    return Instantiate(parent != nullptr ? parent->Position() : glm::vec3(0.0f), parent, false);
}

engine::AudioSource* AudioSourcePooler::Instantiate(glm::vec3 position) { return Instantiate(position, nullptr, false); }

void AudioSourcePooler::Destroy(engine::AudioSource* source) {
    if (source == nullptr) return;
    AudioSourcePooler* pooler = Instance();
    if (pooler == nullptr) return;
    engine::Ref<engine::AudioSource> ref(source);
    // Comes before the early returns below, so a dying or twice returned source also leaves the
    // used list.
    std::erase(pooler->usedSources, ref);
    if (source->IsDestroying()) return;  // going with its parent's scene: nothing to keep
    if (std::find(pooler->AvailableSoundPool.begin(), pooler->AvailableSoundPool.end(), ref) !=
        pooler->AvailableSoundPool.end()) {
        engine::Log::Warning("AudioSourcePooler: " + source->Name() + " is already back in the pool");
        return;
    }
    engine::SceneObject& object = source->Host();
    object.SetActive(false);
    object.SetParent(&pooler->Host(), false);
    object.SetLocalPosition(glm::vec3(0.0f));
    pooler->AvailableSoundPool.push_back(ref);
}

}  // namespace CorvaneTools::SoundManager
