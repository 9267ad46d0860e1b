/*
 * Turns sound data, read from JSON assets or built around a clip, into Sound components bound to
 * it. Load answers from a process-wide cache and falls back to ReadData, while data from Create
 * never enters that cache. The parent overload of CreateSound and CreatePooledSound each obtain an
 * object with an audio source, then hand it to the target overload, which does the binding.
 */
#include "foundation/sound/SoundData.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataFile.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "foundation/sound/AudioSourcePooler.h"
#include "foundation/sound/Sound.h"

namespace CorvaneTools::SoundManager {
namespace {

struct DataCache {
    std::mutex mutex;
    // std::less<> lets Load search with a string_view without building a string first.
    std::map<std::string, std::shared_ptr<SoundData>, std::less<>> entries;  // null: failed, said once
};

DataCache& Cache() {
    static DataCache cache;
    return cache;
}

std::shared_ptr<SoundData> ReadData(std::string_view path) {
    std::optional<std::filesystem::path> file = engine::Resources::Default().AssetFile(path, ".json");
    if (!file) return nullptr;
    engine::ReadResult read =
        engine::ReadDataFile(engine::Resources::Default().Root(), *file, engine::FileCaps::kJsonAsset);
    if (!read.Ok()) {
        engine::Log::Error("Sound: no sound data \"" + std::string(path) + "\" (" + read.error + ")");
        return nullptr;
    }
    auto data = std::make_shared<SoundData>();
    engine::JsonReadResult parsed = engine::FromJson(read.bytes, *data, file->string());
    if (!parsed.ok) {
        engine::Log::Error("Sound: malformed sound data \"" + std::string(path) + "\": " + parsed.error);
        return nullptr;
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name; "SoundData/Gunshot"
    // gives "Gunshot".
    data->name = std::string(path.substr(path.find_last_of('/') + 1));
    if (!data->clipPath.empty()) data->clip = engine::AudioClip::Load(data->clipPath);
    return data;
}

}  // namespace

std::shared_ptr<SoundData> SoundData::Load(std::string_view path) {
    DataCache& cache = Cache();
    // Held across the file read, so two threads asking for one path cannot both read it. ReadData
    // must not call Load: the mutex is not recursive.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.entries.find(path); it != cache.entries.end()) return it->second;
    std::shared_ptr<SoundData> data = ReadData(path);
    // A null result is stored too, so a failed path is neither read nor logged again until
    // ClearCache.
    cache.entries.emplace(std::string(path), data);
    return data;
}

void SoundData::ClearCache() {
    DataCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
}

std::shared_ptr<SoundData> SoundData::Create(engine::AudioClipPtr clip, float maxVolume, bool loop) {
    auto data = std::make_shared<SoundData>();
    // Read before the move below empties clip.
    if (clip) data->name = clip->Name();
    data->clip = std::move(clip);
    data->maxVolume = maxVolume;
    data->loop = loop;
    return data;
}

std::shared_ptr<SoundData> SoundData::Self() {
    // Data made on the stack gets a shared copy: a Sound keeps what it plays alive.
    if (std::shared_ptr<SoundData> self = weak_from_this().lock()) return self;
    // The copy is independent: later changes to the stack original do not reach the Sound.
    return std::make_shared<SoundData>(*this);
}

Sound* SoundData::CreateSound(engine::SceneObject& target, bool isPooled) {
    Sound* sound = target.TryGetComponent<Sound>();
    if (sound == nullptr) sound = &target.AddComponent<Sound>();
    sound->SetData(Self());
    sound->IsPooled = isPooled;
    return sound;
}

Sound* SoundData::CreateSound(engine::SceneObject* parent) {
    engine::SceneObject& object = engine::SceneObject::Create(name + "(source)");
    object.AddComponent<engine::AudioSource>();
    if (parent != nullptr) object.SetParent(parent);
    // Set after parenting, so zero is measured from the parent.
    object.SetLocalPosition(glm::vec3(0.0f));
    return CreateSound(object, false);
}

Sound* SoundData::CreatePooledSound(engine::SceneObject* parent) {
    engine::AudioSource* source = AudioSourcePooler::Instantiate(parent);
    if (source == nullptr) return nullptr;
    source->Host().SetName(name + "(source)");
    return CreateSound(source->Host(), true);
}

}  // namespace CorvaneTools::SoundManager
