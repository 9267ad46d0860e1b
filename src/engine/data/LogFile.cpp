/*
 * Appends log lines to a file through a sink registered with Log. The sink shares ownership of the
 * open file, which closes when the last copy of the sink is gone. One mutex orders opening and
 * closing, another the writes.
 */
#include "engine/data/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Escape.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Shared with the sink, so a line being written while the file is closed finishes safely.
struct LogFileState {
    std::mutex mutex;
    std::unique_ptr<std::FILE, FileCloser> file;
};

// Guards sinkToken, where 0 means no sink is registered.
std::mutex openMutex;
int sinkToken = 0;

}  // namespace

std::filesystem::path DefaultLogFilePath() {
    PathResult resolved = DataFolder::Resolve("holdline.log");
    return resolved.Ok() ? resolved.path : DataFolder::Root() / "holdline.log";
}

bool OpenLogFile(const std::filesystem::path& path) {
    std::lock_guard lock(openMutex);
    // The old sink goes first, so reopening the same path does not write lines twice; if the new
    // file then fails to open, no file logging remains.
    if (sinkToken != 0) {
        Log::RemoveSink(sinkToken);
        sinkToken = 0;
    }
    auto state = std::make_shared<LogFileState>();
    state->file.reset(std::fopen(path.c_str(), "a"));
    if (!state->file) {
        Log::Error("Cannot open the log file " + EscapeControl(path.string()) + " (" + std::strerror(errno) + ")");
        return false;
    }
    sinkToken = Log::AddSink([state](LogLevel level, const std::string& text) {
        std::lock_guard fileLock(state->mutex);
        std::fprintf(state->file.get(), "[%s] %s\n", LogLevelName(level), text.c_str());
        std::fflush(state->file.get());
    });
    return true;
}

void CloseLogFile() {
    std::lock_guard lock(openMutex);
    if (sinkToken != 0) Log::RemoveSink(sinkToken);
    sinkToken = 0;
}

}  // namespace engine
