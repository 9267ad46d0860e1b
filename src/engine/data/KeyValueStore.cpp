/*
 * Keeps named ints, floats and strings in a sorted map in memory and mirrors them to one JSON
 * file. Every public operation takes the mutex and then runs EnsureLoaded, so whichever call comes
 * first reads the file. The typed getters and setters go through Get and Set, which do that
 * locking for them. Changes touch only the map and raise the dirty flag; nothing reaches the disk
 * until Save.
 */
#include "engine/data/KeyValueStore.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Escape.h"
#include "engine/data/FileIO.h"
#include "engine/data/Json.h"

namespace engine {

// The empty path makes EnsureLoaded pick the default location at first use, so creating the store
// needs no data folder yet.
KeyValueStore& KeyValueStore::Default() {
    static KeyValueStore store{std::filesystem::path()};
    return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path file) : file(std::move(file)) {}

// Loads first because the default store has no path until then. The answer is still empty when the
// location could not be resolved.
std::filesystem::path KeyValueStore::FilePath() {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    return file;
}

void KeyValueStore::EnsureLoaded() {
    if (loaded) return;
    // Set before the work, so a failed resolve or load is neither retried nor logged again on
    // later calls; the store then works from memory alone.
    loaded = true;
    if (file.empty()) {
        PathResult resolved = DataFolder::Resolve("keyvalues.json");
        if (!resolved.Ok()) {
            if (!DataFolder::SavingDisabled())
                Log::Error("Key-value store: " + resolved.error + "; values will not persist");
            return;
        }
        file = resolved.path;
    }
    Load();
}

// Fills the map while the caller holds the mutex. The dirty flag stays down, so a store that was
// only read is not written back.
void KeyValueStore::Load() {
    JsonFileResult read = ReadJsonFile(DataFolder::FolderHolding(file), file, FileCaps::kSave);
    if (read.status == ReadStatus::Missing) return;  // first run
    std::string problem = read.error;
    const Json& root = read.value;
    if (read.Ok() && !root.is_object()) problem = "expects an object, found " + json_detail::TypeName(root);
    if (!problem.empty()) {
        Log::Error("Key-value store " + EscapeControl(file.string()) + " is unreadable (" + problem +
                   "); starting fresh");
        // Moved away so that the next Save does not overwrite the contents that failed to load.
        MoveAside(file);
        return;
    }
    for (const auto& [key, value] : root.items()) {
        // The form of the JSON value picks the stored type: 2 becomes an int, 2.0 a float.
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_float()) {
            values[key] = static_cast<float>(value.get<double>());
        } else if (auto asInt = json_detail::IntegerFrom<int>(value); value.is_number_integer() && asInt) {
            // A whole number outside int, such as 3000000000, yields nullopt from IntegerFrom and
            // falls to the warning below instead of wrapping.
            values[key] = *asInt;
        } else {
            Log::Warning(EscapeControl(file.string()) + ": " + EscapeControl(key) + " holds " +
                         json_detail::TypeName(value) + ", not an int, float or string; dropped");
        }
    }
}

bool KeyValueStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    return values.find(key) != values.end();
}

template <class T>
T KeyValueStore::Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // Null when the key holds another type, with no conversion between numbers: after SetInt("a",
    // 3), GetFloat("a", 1.5f) answers 1.5.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : std::move(defaultValue);
}

void KeyValueStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    // Replaces the type along with the value, so a key can change from int to string.
    values.insert_or_assign(std::string(key), std::move(value));
    dirty = true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    // The copy makes T std::string, which the variant can hold; a string_view is not one of its
    // alternatives.
    return Get(key, std::string(defaultValue));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    auto it = values.find(key);
    // Deleting a missing key leaves the dirty flag alone, so it causes no write.
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    values.clear();
    dirty = true;
}

// Holds the mutex through the write, so the text is one consistent state and other callers wait
// until it is done.
bool KeyValueStore::Save() {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    if (!dirty) return true;
    // The folder could not be made or written; already said.
    if (file.empty() || DataFolder::WritesRefused(file)) return false;
    // Built piece by piece: ordered_json looks keys up linearly, and the map is already
    // sorted and unique, which also keeps the file's diffs stable.
    std::string text = "{";
    for (const auto& [key, value] : values) {
        // More than the opening brace means an entry is already there. An int 3 under a and a
        // float 2 under b give {"a":3,"b":2.0}.
        if (text.size() > 1) text += ',';
        text += json_detail::DumpSafe(Json(key));
        text += ':';
        if (const int* i = std::get_if<int>(&value)) {
            text += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // A whole float still writes as 2.0, so it reads back as a float.
            text += json_detail::DumpSafe(json_detail::FloatValue(*f));
        } else {
            text += json_detail::DumpSafe(Json(std::get<std::string>(value)));
        }
    }
    text += '}';
    FileResult written = WriteFileAtomic(file, text);
    if (!written) {
        Log::Error("Key-value store not saved: " + written.error);
        return false;
    }
    // Cleared only after a successful write, so a failed Save is tried again by the next one.
    dirty = false;
    return true;
}

}  // namespace engine
