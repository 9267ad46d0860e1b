/*
 * Builds the path of a save file from its parts and finds numbered names beside it. GetFilePath
 * rests on fileDirectory, and both answer an empty path when JoinInside refuses a part, so callers
 * must test for empty before using the result. CreateIterationFrom resolves the folder once and
 * hands out FullPath configurations.
 */
#include "foundation/core/save/FileConfiguration.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/FileIO.h"

namespace CorvaneTools::Core::Save {

FileConfiguration::FileConfiguration(DirectoryMode mode, std::string directory, std::string fileName,
                                     std::string fileExtension)
    : directoryMode(mode),
      directory(std::move(directory)),
      fileName(std::move(fileName)),
      fileExtension(std::move(fileExtension)) {}

FileConfiguration::FileConfiguration(const std::string& fullPath) : directoryMode(DirectoryMode::FullPath) {
    std::filesystem::path path(fullPath);
    directory = path.parent_path().string();
    fileName = path.stem().string();
    std::string extension = path.extension().string();
    // The extension comes with its dot, which GetFilePath adds again: "/saves/slot.a.save" splits
    // into "/saves", "slot.a" and "save".
    fileExtension = extension.empty() ? std::string() : extension.substr(1);
}

std::filesystem::path FileConfiguration::fileDirectory() const {
    // A full path is taken as given, relative to no root; only the relative mode is held inside
    // the data folder.
    if (directoryMode == DirectoryMode::FullPath) return directory;
    std::filesystem::path root = engine::DataFolder::Root();
    if (directory.empty()) return root;
    engine::PathResult joined = engine::JoinInside(root, directory);
    if (!joined.Ok()) {
        engine::Log::Error("[Save] Error, save directory " + joined.error);
        return {};
    }
    return joined.path;
}

std::filesystem::path FileConfiguration::GetFilePath() const {
    std::filesystem::path folder = fileDirectory();
    // An empty folder means a refusal in relative mode, but in FullPath mode it means a bare file
    // name in the current directory, so only the first stops here.
    if (folder.empty() && directoryMode != DirectoryMode::FullPath) return {};
    std::string name = fileName + "." + fileExtension;
    engine::PathResult joined =
        engine::JoinInside(folder.empty() ? std::filesystem::path(".") : folder, name);
    if (!joined.Ok()) {
        engine::Log::Error("[Save] Error, save file name " + joined.error);
        return {};
    }
    return folder.empty() ? std::filesystem::path(name) : joined.path;
}

std::string FileConfiguration::GetFileIterationName(const std::string& name, int iteration) {
    if (iteration < 2) return name;
    char digits[16];
    // Four digits is the least, not the most: 12 gives "_0012" and 12345 gives "_12345".
    std::snprintf(digits, sizeof digits, "_%04d", iteration);
    return name + digits;
}

FileConfiguration FileConfiguration::CreateIterationFrom(const FileConfiguration& config, int iteration) {
    std::string folder = config.fileDirectory().string();
    auto make = [&](int i) {
        return FileConfiguration(DirectoryMode::FullPath, folder, GetFileIterationName(config.fileName, i),
                                 config.fileExtension);
    };
    if (iteration != -1) return make(iteration);
    // Bounded like the increment policy, so a folder full of files cannot stall the game.
    for (int i = 0; i < 10000; ++i) {
        // Iterations 0 and 1 both give the plain name, so when mySave.save exists the next
        // candidate is mySave_0002.save, not _0001.
        FileConfiguration candidate = make(i);
        std::error_code ec;
        if (!std::filesystem::exists(candidate.GetFilePath(), ec)) return candidate;
    }
    return make(10000);
}

}  // namespace CorvaneTools::Core::Save
