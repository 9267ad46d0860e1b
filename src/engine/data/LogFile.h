#pragma once
// A log sink that appends every line as "[level] text" to a file, flushed per line so a
// crash keeps the last words. One file at a time; opening another closes the first.
#include <filesystem>

namespace engine {

// The usual place: holdline.log in the data folder.
std::filesystem::path DefaultLogFilePath();

// False (with an error line on the console) when the file cannot be opened.
bool OpenLogFile(const std::filesystem::path& path);
void CloseLogFile();

}  // namespace engine
