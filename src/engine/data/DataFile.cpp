/*
 * Reads a whole file into memory under a size cap and, on request, parses it as JSON. ReadDataFile
 * resolves links first, compares the real path with the real folder, opens that resolved path, and
 * judges the open descriptor by type and size before it reads a byte. ReadJsonFile runs on top of
 * it and hands the bytes to ParseJson. Failures come back as a status with a message whose paths
 * went through EscapeControl.
 */
#include "engine/data/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/data/Escape.h"

namespace engine {
namespace {

ReadResult Refuse(ReadStatus status, std::string error) {
    ReadResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// Compares the two paths by text alone, so both must be absolute and already resolved. With root
// /d, /d/a/b gives a/b and passes, /e/b gives ../e/b and fails, and /d itself gives "." and fails.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& real) {
    std::filesystem::path relative = real.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// Closes the descriptor on every return path of ReadDataFile; -1 means nothing was opened.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ReadResult ReadDataFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                        std::uintmax_t cap) {
    const std::string shown = EscapeControl(file.string());
    struct stat entry {};
    // lstat looks at the entry itself, so a dangling link passes here and gets its own message
    // from canonical below.
    if (::lstat(file.c_str(), &entry) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Refuse(ReadStatus::Missing, "no file at " + shown);
        return Refuse(ReadStatus::Failed, "cannot read " + shown + " (" + std::strerror(errno) + ")");
    }
    // The real path, every link on the way resolved, must stay in the folder.
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory)
            return Refuse(ReadStatus::Missing, "no file at " + shown + " (a link to nothing)");
        return Refuse(ReadStatus::Failed, "cannot follow " + shown + " (" + ec.message() + ")");
    }
    std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) root = std::filesystem::absolute(folder, ec).lexically_normal();
    if (!Inside(root, real))
        return Refuse(ReadStatus::Failed, "refused " + shown + ": it leads out of " +
                                              EscapeControl(root.string()) + " (to " +
                                              EscapeControl(real.string()) + ")");

    // Non-blocking, so a FIFO swapped in after the checks cannot stall the start either.
    Fd in;
    in.fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (in.fd < 0)
        return Refuse(ReadStatus::Failed, "cannot open " + shown + " (" + std::strerror(errno) + ")");
    // Type and size are taken from the open descriptor, not the path, so they describe the very
    // file that will be read.
    struct stat opened {};
    if (::fstat(in.fd, &opened) != 0)
        return Refuse(ReadStatus::Failed, "cannot read " + shown + " (" + std::strerror(errno) + ")");
    if (!S_ISREG(opened.st_mode))
        return Refuse(ReadStatus::Failed, "refused " + shown + ": " + KindOf(opened.st_mode));
    auto size = static_cast<std::uintmax_t>(opened.st_size);
    if (size > cap)
        return Refuse(ReadStatus::Failed, "refused " + shown + ": " + std::to_string(size) +
                                              " bytes, more than the " + std::to_string(cap) + " allowed");

    ReadResult result;
    // One byte past the size: the read that finds the end lands there without growing the buffer.
    result.bytes.resize(static_cast<size_t>(size) + 1);
    size_t filled = 0;
    for (;;) {
        // Room for one byte past the cap tells a file that grew from one that ended.
        if (filled == result.bytes.size()) {
            if (filled > cap)
                return Refuse(ReadStatus::Failed, "refused " + shown + ": it grew past the " +
                                                      std::to_string(cap) + " bytes allowed");
            // Growth doubles, starts at 4096 and stops at cap + 1. With a cap of 1000 and 101
            // bytes filled, max(202, 4096) is cut to 1001; filling all 1001 then trips the test
            // above. The new size always exceeds filled, so read is never asked for zero bytes,
            // which would look like the end.
            result.bytes.resize(std::min<std::uintmax_t>(std::max<size_t>(filled * 2, 4096), cap + 1));
        }
        ssize_t n = ::read(in.fd, result.bytes.data() + filled, result.bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Refuse(ReadStatus::Failed, "cannot read " + shown + " (" + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    result.bytes.resize(filled);
    result.status = ReadStatus::Ok;
    return result;
}

JsonFileResult ReadJsonFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                            std::uintmax_t cap) {
    JsonFileResult result;
    ReadResult read = ReadDataFile(folder, file, cap);
    result.status = read.status;
    if (!read.Ok()) {
        result.error = std::move(read.error);
        return result;
    }
    JsonReadResult parsed = ParseJson(read.bytes, result.value, EscapeControl(file.string()));
    if (!parsed.ok) {
        result.status = ReadStatus::Failed;
        // The message may quote text from the file, so it is escaped as a whole; the path in it
        // was escaped already, and a second pass leaves it alone because backslashes are kept.
        result.error = EscapeControl(parsed.error);
        result.value = Json();
    }
    return result;
}

}  // namespace engine
