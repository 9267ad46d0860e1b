#pragma once
// Data assets and images under the assets folder, loaded by path without extension:
// Load<CorvaneSettings>("Configs/CorvaneSettings") reads Configs/CorvaneSettings.json.
// Each asset is read once and the same object is answered on every later call (also a
// failure: it is logged once). A missing or malformed asset answers nullptr with an
// error line naming the path; a bad field warns, naming file and field, and keeps its
// default. Safe from any thread; pointers stay valid until Clear.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Escape.h"
#include "engine/data/Json.h"

namespace engine {

// Not "Image": the renderer and the interface each have an engine::Image, and two types of one
// name in one program break each other's constructors.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA8, rows from the top, width * height * 4 bytes
};

class Resources {
public:
    static Resources& Default();

    // The root is $HOLDLINE_ASSETS_DIR when set, else the source tree's assets folder.
    Resources();
    void SetRoot(const std::filesystem::path& root);
    std::filesystem::path Root() const;

    template <Record T>
    T* Load(std::string_view path) {
        std::lock_guard lock(mutex);
        auto key = std::make_pair(std::type_index(typeid(T)), WithoutExtension(path, ".json"));
        auto it = cache.find(key);
        if (it != cache.end()) return static_cast<T*>(it->second.get());
        std::shared_ptr<T> asset;
        std::string source;
        if (std::optional<Json> json = ReadJsonAsset(path, source)) {
            asset = std::make_shared<T>();
            JsonReadResult read = FromJsonValue(*json, *asset, source);
            if (!read.ok) {
                Log::Error("Resources: malformed asset \"" + EscapeControl(path) + "\": " + read.error);
                asset.reset();
            }
        }
        cache.emplace(std::move(key), asset);
        return asset.get();
    }

    // "Formations/Wave01" reads Formations/Wave01.png.
    const DecodedImage* LoadImage(std::string_view path);

    // Forgets every cached asset; earlier pointers dangle afterwards.
    void Clear();

    // The file behind an asset path ("Levels/LD_001" or "Levels/LD_001.json" with ".json"), or
    // nullopt after an error line when the path would leave the root.
    std::optional<std::filesystem::path> AssetFile(std::string_view path, const char* extension);

private:
    // The parsed file, or nullopt after logging why; source is the file for warnings.
    std::optional<Json> ReadJsonAsset(std::string_view path, std::string& source);
    static std::string WithoutExtension(std::string_view path, std::string_view extension);

    mutable std::recursive_mutex mutex;
    std::filesystem::path root;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::map<std::string, std::shared_ptr<DecodedImage>, std::less<>> images;
};

}  // namespace engine
