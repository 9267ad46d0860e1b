/*
 * Replaces files so that a failed step leaves the old content in place, and holds the naming rules
 * around that: temporary names, the .corrupt name and the check of relative names. WriteFileAtomic
 * creates, writes, syncs, closes and renames in that order, and a failure in any of these steps
 * goes through Fail, which cleans up. An atomic counter keeps temporary names distinct between
 * calls, and an atomic step number lets tests force a failure.
 */
#include "engine/data/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/Escape.h"

namespace engine {
namespace {

std::atomic<int> injectedFailure{static_cast<int>(AtomicWriteStep::None)};
std::atomic<unsigned> tempCounter{0};

bool Injected(AtomicWriteStep step) {
    return injectedFailure.load() == static_cast<int>(step);
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Fills error and removes the temporary; always answers a failed result.
FileResult Fail(const std::filesystem::path& target, const std::string& what, int err, int fd,
                const std::filesystem::path& temp) {
    // err arrives by value, so close and unlink cannot overwrite the error being reported. A
    // negative fd or an empty temp means there is nothing to close or remove.
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    FileResult result;
    result.error = "cannot write " + target.string() + ": " + what + " (" + ErrnoText(err) + ")";
    return result;
}

}  // namespace

void InjectAtomicWriteFailure(AtomicWriteStep step) {
    injectedFailure = static_cast<int>(step);
}

// For /d/save.json in process 4321 the first name is /d/.save.json.tmp-4321-0. Staying in the
// target's folder keeps the later rename within one file system, where it is atomic.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                   "-" + std::to_string(tempCounter.fetch_add(1)));
}

bool IsTemporaryName(std::string_view fileName, long* pid) {
    // In .save.json.tmp-4321-0 the last mark is at 10, numbers is 4321-0 and dash is 4. mark < 2
    // refuses names with nothing between the leading dot and the mark; a second dash fails the
    // digit test.
    size_t mark = fileName.rfind(".tmp-");
    if (fileName.size() < 2 || fileName[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
    std::string_view numbers = fileName.substr(mark + 5);
    size_t dash = numbers.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == numbers.size()) return false;
    for (size_t i = 0; i < numbers.size(); ++i)
        if (i != dash && (numbers[i] < '0' || numbers[i] > '9')) return false;
    if (pid) {
        long value = 0;
        // Twelve digits at most, so a long run of digits cannot overflow a 64-bit value.
        for (char c : numbers.substr(0, std::min<size_t>(dash, 12))) value = value * 10 + (c - '0');
        *pid = value;
    }
    return true;
}

FileResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::filesystem::path temp = TemporaryPathFor(path);

    if (Injected(AtomicWriteStep::CreateTemp)) return Fail(path, "create temporary file", EIO, -1, {});
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL fails if the name is taken; Fail then gets no temp path, so a file made by someone
    // else is not deleted.
    if (fd < 0) return Fail(path, "create temporary file " + temp.string(), errno, -1, {});

    if (Injected(AtomicWriteStep::Write)) return Fail(path, "write", ENOSPC, fd, temp);
    const char* data = bytes.data();
    size_t left = bytes.size();
    // write may take only part of the bytes, so the loop goes on from where it stopped; empty
    // input skips it and yields an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(path, "write", errno, fd, temp);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }

    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (Injected(AtomicWriteStep::Sync) || ::fsync(fd) != 0)
        return Fail(path, "flush to disk", Injected(AtomicWriteStep::Sync) ? EIO : errno, fd, temp);
    // The descriptor counts as closed even when close reports an error, hence -1: closing the
    // number again could hit another thread's file.
    if (::close(fd) != 0) return Fail(path, "close", errno, -1, temp);

    if (Injected(AtomicWriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0)
        return Fail(path, "rename over target", Injected(AtomicWriteStep::Rename) ? EIO : errno, -1, temp);

    // Make the rename itself durable; the data is already safe, so a failure here is not one.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    FileResult result;
    result.ok = true;
    return result;
}

bool MoveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("Could not move unreadable file " + EscapeControl(path.string()) + " aside to " +
                   EscapeControl(aside.string()) + " (" + ErrnoText(errno) + ")");
        return false;
    }
    Log::Warning("Moved unreadable file " + EscapeControl(path.string()) + " aside to " +
                 EscapeControl(aside.string()));
    return true;
}

PathResult JoinInside(const std::filesystem::path& root, std::string_view relativeName) {
    PathResult result;
    std::string name(relativeName);
    std::filesystem::path relative(name);
    if (name.empty()) {
        result.error = "refused an empty file name";
    } else if (name.find('\0') != std::string::npos) {
        result.error = "refused a file name holding a NUL character";
    } else if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        // Joining an absolute path with / would drop root altogether.
        result.error = "refused \"" + EscapeControl(name) + "\": absolute paths are not allowed here";
    } else {
        // Any ".." is refused, even in a/../b, which would have stayed inside.
        for (const auto& part : relative) {
            if (part == "..") {
                result.error = "refused \"" + EscapeControl(name) + "\": \"..\" would leave " +
                               EscapeControl(root.string());
                break;
            }
        }
    }
    if (result.error.empty()) {
        // "." and "./" both reduce to the folder itself, while a//./b becomes a/b.
        std::filesystem::path normal = relative.lexically_normal();
        if (normal.empty() || normal == ".") {
            result.error = "refused \"" + EscapeControl(name) + "\": it names the folder itself";
        } else {
            result.path = root / normal;
        }
    }
    return result;
}

}  // namespace engine
