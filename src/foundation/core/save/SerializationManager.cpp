/*
 * Does the path, file and log work behind the templates that convert records. A save first passes
 * ResolvePathConflict, which picks the name to write, and then WriteText; a load starts with
 * ReadText, whose outcome tells callers whether the file was absent or unusable. Neither step
 * looks into the content, so JSON and binary dumps share them.
 */
#include "foundation/core/save/SerializationManager.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include "engine/data/DataFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Escape.h"

namespace CorvaneTools::Core::Save {
namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // With an error code the call does not throw; a path whose state cannot be determined counts
    // as not existing.
    return std::filesystem::exists(path, ec);
}

}  // namespace

bool SerializationManager::ResolvePathConflict(const std::filesystem::path& path,
                                               std::filesystem::path& resolvedPath,
                                               ExistingFileResolveMode mode) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent and needs no folder. A failed creation is logged but does not
    // stop the resolution, so true means a name was chosen, not that the folder is there.
    if (!folder.empty() && !Exists(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            engine::Log::Error("[Save] Error, can not create the folder " +
                               engine::EscapeControl(folder.string()) + " (" + ec.message() + ")");
    }
    switch (mode) {
        case ExistingFileResolveMode::Replace:
            resolvedPath = path;
            return true;
        case ExistingFileResolveMode::Ignore:
            // Nothing is written over an existing file in this mode; the savers report the false
            // as a conflict.
            if (Exists(path)) return false;
            resolvedPath = path;
            return true;
        case ExistingFileResolveMode::Increment: {
            std::filesystem::path candidate = path;
            // With slot.save and slot_0001.save taken, the loop ends on slot_0002.save. The bound
            // keeps a crowded folder from holding up the save for long.
            for (int tried = 0; tried < 1000 && Exists(candidate); ++tried)
                candidate = NextIncrementName(candidate);
            if (Exists(candidate)) {
                // Overwriting the last name would lose a file the caller asked us to keep.
                engine::Log::Error("count OUT, more than 1000 file with same user name");
                return false;
            }
            resolvedPath = candidate;
            return true;
        }
    }
    // Reached only by a mode value outside the enumeration.
    return false;
}

std::filesystem::path SerializationManager::NextIncrementName(const std::filesystem::path& path) {
    std::string stem = path.stem().string();
    std::string extension = path.extension().string();
    // A numbered stem needs an underscore and exactly four digits at its end, hence at least five
    // characters. "slot_12" does not count and becomes "slot_12_0001".
    bool numbered = stem.size() >= 5 && stem[stem.size() - 5] == '_';
    for (size_t i = stem.size() >= 4 ? stem.size() - 4 : 0; numbered && i < stem.size(); ++i)
        numbered = std::isdigit(static_cast<unsigned char>(stem[i])) != 0;
    std::string next;
    if (numbered) {
        // Cannot throw, as the loop above has proved that these four characters are digits.
        int number = std::stoi(stem.substr(stem.size() - 4)) + 1;
        char digits[16];
        // Pads to four digits: 0099 becomes 0100. After 9999 comes "slot_10000", which no longer
        // matches the pattern, so the name after it is "slot_10000_0001".
        std::snprintf(digits, sizeof digits, "%04d", number);
        next = stem.substr(0, stem.size() - 4) + digits;
    } else {
        next = stem + "_0001";
    }
    return path.parent_path() / (next + extension);
}

bool SerializationManager::WriteText(const std::filesystem::path& path, const std::string& text) {
    engine::FileResult written = engine::WriteFileAtomic(path, text);
    if (!written.ok) {
        engine::Log::Error("[Save] Error, can not write the file at " + engine::EscapeControl(path.string()) +
                           ": " + engine::EscapeControl(written.error) + "; the previous file is kept");
        return false;
    }
    return true;
}

SerializationManager::ReadOutcome SerializationManager::ReadText(const std::filesystem::path& path,
                                                                 std::string& text, bool overwriteWording) {
    engine::ReadResult read =
        engine::ReadDataFile(engine::DataFolder::FolderHolding(path), path, kMaxFileBytes);
    // Kept apart from other failures because SaveData::Load moves a corrupt file aside, and a
    // missing one leaves nothing to move.
    if (read.status == engine::ReadStatus::Missing) {
        const std::string shown = engine::EscapeControl(path.string());
        engine::Log::Warning(overwriteWording
                                 ? "[Save] Error, can not load from path " + shown + ", file does not exist"
                                 : "[Save] Error, can not load from path " + shown);
        return ReadOutcome::Missing;
    }
    // Every other failed read counts as Corrupt, and text is left as the caller passed it.
    if (!read.Ok()) {
        LogLoadFailure(path, read.error);
        return ReadOutcome::Corrupt;
    }
    text = std::move(read.bytes);
    return ReadOutcome::Ok;
}

void SerializationManager::LogLoadFailure(const std::filesystem::path& path, const std::string& why) {
    engine::Log::Error("[Save] Error, fail to load file at " + engine::EscapeControl(path.string()));
    if (!why.empty()) engine::Log::Info("[Save] " + why);
}

void DeleteSaveFileAt(const std::filesystem::path& path) {
    std::error_code ec;
    // Deleting a file that is not there is no error and logs nothing.
    if (!std::filesystem::exists(path, ec)) return;
    // remove answers false without an error code when the file is already gone, so one that
    // vanishes between the two calls is logged too.
    if (!std::filesystem::remove(path, ec) || ec)
        engine::Log::Error("[Save] Error deleting the file at " + engine::EscapeControl(path.string()));
}

}  // namespace CorvaneTools::Core::Save
