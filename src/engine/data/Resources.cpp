/*
 * Turns asset paths into files under the root, reads them, and parses JSON or decodes PNG images.
 * Load in the header gets its JSON from ReadJsonAsset, while LoadImage does the whole job for
 * pictures; both find their file through AssetFile. They hold the same recursive mutex while they
 * look up, read and fill their caches, so two threads asking for one asset read it once.
 */
#include "engine/data/Resources.h"

#include <cstdlib>
#include <limits>

#include <stb/stb_image.h>

#include "engine/data/DataFile.h"
#include "engine/data/Escape.h"
#include "engine/data/FileIO.h"

namespace engine {
namespace {

std::filesystem::path DefaultRoot() {
    const char* fromEnv = std::getenv("HOLDLINE_ASSETS_DIR");
    // A variable that is set but empty counts as unset.
    if (fromEnv && *fromEnv) return fromEnv;
    return std::filesystem::path(HOLDLINE_SOURCE_DIR) / "assets";
}

struct StbFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

Resources& Resources::Default() {
    static Resources resources;
    return resources;
}

Resources::Resources() : root(DefaultRoot()) {}

// Leaves both caches alone: an asset loaded earlier still answers from the old root until Clear.
void Resources::SetRoot(const std::filesystem::path& newRoot) {
    std::lock_guard lock(mutex);
    root = newRoot;
}

std::filesystem::path Resources::Root() const {
    std::lock_guard lock(mutex);
    return root;
}

void Resources::Clear() {
    std::lock_guard lock(mutex);
    cache.clear();
    images.clear();
}

std::string Resources::WithoutExtension(std::string_view path, std::string_view extension) {
    // Makes both spellings share one cache entry: "Levels/LD_001.json" and "Levels/LD_001" give
    // the same name.
    if (path.ends_with(extension)) path.remove_suffix(extension.size());
    return std::string(path);
}

std::optional<std::filesystem::path> Resources::AssetFile(std::string_view path, const char* extension) {
    std::string name = WithoutExtension(path, extension);
    // The extension is stripped and then added back, so a path that already carries it does not
    // get it twice.
    PathResult joined = JoinInside(root, name + extension);
    if (!joined.Ok()) {
        Log::Error("Resources: asset path \"" + EscapeControl(path) + "\" " + joined.error);
        return std::nullopt;
    }
    return joined.path;
}

std::optional<Json> Resources::ReadJsonAsset(std::string_view path, std::string& source) {
    std::optional<std::filesystem::path> file = AssetFile(path, ".json");
    if (!file) return std::nullopt;
    // Filled before the read, since the caller passes it on to name the file in field warnings.
    source = file->string();
    ReadResult read = ReadDataFile(root, *file, FileCaps::kJsonAsset);
    if (read.status == ReadStatus::Missing) {
        Log::Error("Resources: missing asset \"" + EscapeControl(path) + "\" (no file " +
                   EscapeControl(source) + ")");
        return std::nullopt;
    }
    if (!read.Ok()) {
        Log::Error("Resources: unreadable asset \"" + EscapeControl(path) + "\": " + read.error);
        return std::nullopt;
    }
    Json json;
    JsonReadResult parsed = ParseJson(read.bytes, json, EscapeControl(source));
    if (!parsed.ok) {
        Log::Error("Resources: malformed asset \"" + EscapeControl(path) + "\": " + parsed.error);
        return std::nullopt;
    }
    return json;
}

const DecodedImage* Resources::LoadImage(std::string_view path) {
    std::lock_guard lock(mutex);
    std::string name = WithoutExtension(path, ".png");
    auto it = images.find(name);
    // A null entry counts as found, so an image that failed before answers nullptr without another
    // read or error line.
    if (it != images.end()) return it->second.get();
    std::shared_ptr<DecodedImage> image;
    if (std::optional<std::filesystem::path> file = AssetFile(path, ".png")) {
        ReadResult read = ReadDataFile(root, *file, FileCaps::kImage);
        if (read.status == ReadStatus::Missing) {
            Log::Error("Resources: missing image \"" + EscapeControl(path) + "\" (no file " + file->string() +
                       ")");
        } else if (!read.Ok() || read.bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
            Log::Error("Resources: unreadable image \"" + EscapeControl(path) + "\": " + read.error);
        } else {
            int width = 0, height = 0, channels = 0;
            // The final 4 asks stb for RGBA whatever the file holds, so the copy below can count
            // on four bytes per pixel; channels receives the file's own count and is not used
            // further.
            std::unique_ptr<unsigned char, StbFree> pixels(
                stbi_load_from_memory(reinterpret_cast<const unsigned char*>(read.bytes.data()),
                                      static_cast<int>(read.bytes.size()), &width, &height, &channels, 4));
            if (!pixels) {
                const char* reason = stbi_failure_reason();
                Log::Error("Resources: malformed image \"" + EscapeControl(path) + "\" (" + file->string() +
                           ": " + (reason ? reason : "unknown reason") + ")");
            } else {
                image = std::make_shared<DecodedImage>();
                image->width = width;
                image->height = height;
                // The cast comes first so the product is computed in size_t rather than int. A 2
                // by 3 image copies 24 bytes; the stb buffer is then freed by its deleter.
                image->pixels.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
            }
        }
    }
    // Stored on failure too, as null, which is what keeps the error to a single line. On success
    // the map's share keeps the returned pointer alive.
    images.emplace(std::move(name), image);
    return image.get();
}

}  // namespace engine
