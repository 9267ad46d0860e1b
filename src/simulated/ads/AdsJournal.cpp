#include "simulated/ads/AdsJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace simulated::ads {

std::vector<std::string> MemoryAdsJournal::Names() const {
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const engine::Json& record : records) names.push_back(record.value("name", std::string()));
    return names;
}

namespace {

// A record cut short by a crash would spoil the line the next record starts on: cut the file
// back to its last complete line.
void CutTornTail(int fd, const std::string& path) {
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size <= 0) return;
    off_t end = size;
    char c = 0;
    while (end > 0) {
        if (pread(fd, &c, 1, end - 1) != 1) return;
        if (c == '\n') break;
        --end;
    }
    if (end == size) return;
    if (ftruncate(fd, end) == 0)
        engine::Log::Warning("Ads journal: " + path + ": an unfinished last record (" +
                             std::to_string(size - end) + " bytes) was cut away");
}

}  // namespace

FileAdsJournal::FileAdsJournal(const std::filesystem::path& file) : path(file.string()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Non-blocking and no links, so a FIFO or a planted link in the data folder cannot hang or redirect it.
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) {
        engine::Log::Error("Ads journal: cannot open " + path + ": " + std::strerror(errno) +
                           "; ad calls are not journalled");
        return;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::Log::Error("Ads journal: " + path + " is not a regular file; ad calls are not journalled");
        close(fd);
        fd = -1;
        return;
    }
    CutTornTail(fd, path);
}

FileAdsJournal::~FileAdsJournal() {
    if (fd >= 0) close(fd);
}

void FileAdsJournal::Write(const engine::Json& record) {
    WriteLines(record.dump() + "\n");
}

void FileAdsJournal::WriteLines(std::string_view line) {
    if (fd < 0 || line.empty()) return;
    // One write per record: with O_APPEND the record lands whole or not at all, short of a crash.
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size()) && !writeFailed) {
        writeFailed = true;
        engine::Log::Error("Ads journal: writing " + path + " failed: " +
                           (written < 0 ? std::string(std::strerror(errno)) : std::string("short write")));
    }
}

}  // namespace simulated::ads
