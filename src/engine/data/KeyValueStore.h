#pragma once
// A small persistent store of named ints, floats and strings (settings, flags, counters).
// One JSON file, written atomically by Save; read at the first use. A file that cannot be
// read is moved aside and the store starts empty. Safe from any thread.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    // The store of the game: "keyvalues.json" in the data folder, resolved at first use
    // (so main sets the data folder first).
    static KeyValueStore& Default();

    explicit KeyValueStore(std::filesystem::path file);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key);
    // A key holding another type answers the default, as a missing one does.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last save. False (with an error
    // line) when the write failed; the file then still holds the previous save.
    bool Save();

    std::filesystem::path FilePath();

private:
    using Value = std::variant<int, float, std::string>;

    void EnsureLoaded();  // caller holds mutex
    // A key holding another alternative answers the default.
    template <class T>
    T Get(std::string_view key, T defaultValue);
    void Set(std::string_view key, Value value);
    void Load();

    std::mutex mutex;
    std::filesystem::path file;  // empty: the default location, resolved at first use
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
};

}  // namespace engine
