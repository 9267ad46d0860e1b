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

    // Root(), created when missing and proved writable (a temporary file made and removed).
    // The error is one line naming the folder and why.
    static PathResult Prepare();

    // For a default folder that failed Prepare: the game plays on without writing anything in
    // the data folder (saves and the key-value store skip their writes without a line each).
    static void DisableSaving(bool disabled = true);
    static bool SavingDisabled();
    // SavingDisabled() and file lies in the data folder.
    static bool WritesRefused(const std::filesystem::path& file);

    // Removes temporary files the game's atomic writes leave when killed mid-way
    // (".<name>.tmp-<pid>-<n>" at the top of the folder), one log line each. A temporary of
    // another live process younger than ten minutes is left to it. Answers how many went.
    static int RemoveLeftovers();

    // The folder a file the game reads must stay in (see ReadDataFile): the data folder for a
    // file inside it, else the file's own folder.
    static std::filesystem::path FolderHolding(const std::filesystem::path& file);
};

}  // namespace engine
