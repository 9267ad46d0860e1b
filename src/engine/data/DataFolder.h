#pragma once
// Where the game keeps what it writes: saves, the key-value store, the log.
// Resolution: the --data-dir override, else $HOLDLINE_DATA_DIR, else
// $XDG_DATA_HOME/holdline, else ~/.local/share/holdline. A location is never taken
// from a file's content.
#include <filesystem>
#include <string_view>

#include "engine/data/FileIO.h"

namespace engine {

class DataFolder {
public:
    // Set by main from --data-dir before anything touches the folder; empty clears it.
    static void SetOverride(const std::filesystem::path& folder);

    // The resolved folder, without touching the disk.
    static std::filesystem::path Root();

    // Root(), created (with its parents) when missing. The error names the folder.
    static PathResult Ensure();

    // A file inside the folder: the folder is created, the name refused when empty,
    // absolute or holding "..". Sub-folders of the name are not created.
    static PathResult Resolve(std::string_view relativeName);

    // The folder a file the game reads must stay in (see ReadDataFile): the data folder for a
    // file inside it, else the file's own folder.
    static std::filesystem::path FolderHolding(const std::filesystem::path& file);
};

}  // namespace engine
