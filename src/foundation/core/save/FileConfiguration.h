#pragma once
// Where one save file lives. The location always comes from code or authored data;
// nothing read from a save file ever becomes a FileConfiguration that is written to.
#include <filesystem>
#include <string>

namespace CorvaneTools::Core::Save {

enum class SaveFormat { Json = 0, Binary = 1 };  // nothing selects by it

struct FileConfiguration {
    enum class DirectoryMode { RelativeToPersistentDataPath = 0, FullPath = 1 };

    DirectoryMode directoryMode = DirectoryMode::RelativeToPersistentDataPath;
    std::string directory;
    std::string fileName = "mySave";
    std::string fileExtension = "save";  // without the dot

    FileConfiguration() = default;
    FileConfiguration(DirectoryMode mode, std::string directory, std::string fileName,
                      std::string fileExtension);
    // FullPath, split into directory, file name without extension, extension without the dot.
    explicit FileConfiguration(const std::string& fullPath);

    // Relative mode: the data folder joined with directory. A directory that would leave the
    // data folder (absolute, "..") answers an empty path with an error line.
    std::filesystem::path fileDirectory() const;
    // Empty when the location is refused (see fileDirectory, or a file name that escapes).
    std::filesystem::path GetFilePath() const;

    // name for iteration below 2, else name + "_" + four digits: mySave_0002.
    static std::string GetFileIterationName(const std::string& name, int iteration);
    // FullPath configuration in the same folder with the iterated name; -1 picks the first
    // iteration from 0 upward whose file does not exist.
    static FileConfiguration CreateIterationFrom(const FileConfiguration& config, int iteration);

    template <class V>
    void Visit(V& v) {
        v.Field("directoryMode", directoryMode);
        v.Field("directory", directory);
        v.Field("fileName", fileName);
        v.Field("fileExtension", fileExtension);
    }
};

}  // namespace CorvaneTools::Core::Save
