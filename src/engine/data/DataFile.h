#pragma once
// The one way to read a file the game loads from its data folder or its assets (saves, the
// key-value store, journals, remote configuration, configs, levels, images, sounds, meshes).
//
//   ReadResult read = ReadDataFile(folder, file, FileCaps::kSave);
//   JsonFileResult json = ReadJsonFile(folder, file, FileCaps::kJsonAsset);
//
// folder is the folder the file must stay in (DataFolder::FolderHolding(file) for the data
// folder, Resources::Root() for assets). The reader
// - never blocks: a FIFO, a device, a socket or a folder is refused, not opened for reading;
// - follows a link only when it ends inside folder (checked on the real path, so a link in a
//   parent folder counts too); a link leading out is refused, a link to nothing reads Missing;
// - reads at most cap bytes: a larger file is refused unread, one that grows while it is read
//   is refused once it passes the cap;
// - ReadJsonFile parses without recursion and refuses nesting deeper than kJsonNestingLimit.
// It logs nothing: the caller logs the error once (one line; control characters in paths are
// escaped). Missing is only "no such file"; every other failure is Failed, which a save
// treats as corrupt (kept aside as name.corrupt) and an asset as unreadable.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/data/FileIO.h"
#include "engine/data/Json.h"

namespace engine {

struct FileCaps {
    static constexpr std::uintmax_t kMiB = 1024u * 1024u;
    static constexpr std::uintmax_t kSave = 16 * kMiB;  // saves, keyvalues.json, journals
    static constexpr std::uintmax_t kJsonAsset =
        4 * kMiB;  // configs, levels, waves, formations, remote configuration
    static constexpr std::uintmax_t kImage = 32 * kMiB;  // PNG
    static constexpr std::uintmax_t kSound = 16 * kMiB;  // WAV
    static constexpr std::uintmax_t kMesh = 64 * kMiB;   // glTF, glb and their buffers
};

ReadResult ReadDataFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                        std::uintmax_t cap);

struct JsonFileResult {
    ReadStatus status = ReadStatus::Failed;
    Json value;         // the parsed document when Ok (any JSON value; callers check its type)
    std::string error;  // empty when Ok
    bool Ok() const { return status == ReadStatus::Ok; }
};

JsonFileResult ReadJsonFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                            std::uintmax_t cap);

}  // namespace engine
