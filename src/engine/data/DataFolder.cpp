/*
 * Decides which folder holds the game's data, creates and probes it, and clears temporary files
 * that interrupted writes left there. Root works the location out afresh on each call, so a
 * changed override or environment counts from the next call. The shared state is the override
 * path, guarded by a mutex, and an atomic flag that turns saving off. RemoveLeftovers has to run
 * before this process makes its first temporary file.
 */
#include "engine/data/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Escape.h"

namespace engine {
namespace {

std::mutex overrideMutex;
std::filesystem::path overrideFolder;
std::atomic<bool> savingDisabled{false};

// Purely textual: links are not followed and the file need not exist. The root itself does not
// count as inside, and a relative path never matches an absolute root.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::filesystem::path relative = file.lexically_normal().lexically_relative(root.lexically_normal());
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// Signal 0 delivers nothing and only checks that the process exists; EPERM means it exists but
// belongs to another user. Zero and negative numbers are kept out because kill takes them as
// process groups.
bool ProcessAlive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(overrideMutex);
    overrideFolder = folder;
}

std::filesystem::path DataFolder::Root() {
    {
        std::lock_guard lock(overrideMutex);
        if (!overrideFolder.empty()) return overrideFolder;
    }
    std::string fromEnv = Env("HOLDLINE_DATA_DIR");
    if (!fromEnv.empty()) return fromEnv;
    // The XDG rules say a relative value is to be ignored.
    std::filesystem::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "holdline";
    return HomeFolder() / ".local" / "share" / "holdline";
}

PathResult DataFolder::Ensure() {
    PathResult result;
    // The path stays filled in even when error is set, so callers must go by Ok().
    result.path = Root();
    std::error_code ec;
    std::filesystem::create_directories(result.path, ec);
    if (ec || !std::filesystem::is_directory(result.path)) {
        result.error = "cannot create the data folder " + EscapeControl(result.path.string()) +
                       (ec ? " (" + ec.message() + ")" : std::string(" (not a folder)"));
    }
    return result;
}

PathResult DataFolder::Prepare() {
    PathResult result = Ensure();
    if (!result.Ok()) return result;
    // Really creating a file also catches a read-only mount, which permission bits would not show.
    // The name has the form IsTemporaryName accepts, so RemoveLeftovers can clear a probe left by
    // a kill.
    std::filesystem::path probe = TemporaryPathFor(result.path / "holdline-probe");
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = "cannot write in the data folder " + EscapeControl(result.path.string()) + " (" +
                       std::strerror(errno) + ")";
        return result;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return result;
}

void DataFolder::DisableSaving(bool disabled) {
    savingDisabled = disabled;
}

bool DataFolder::SavingDisabled() {
    return savingDisabled.load();
}

bool DataFolder::WritesRefused(const std::filesystem::path& file) {
    return SavingDisabled() && IsInside(Root(), file);
}

int DataFolder::RemoveLeftovers() {
    std::filesystem::path root = Root();
    std::error_code ec;
    // Paths are collected first and unlinked afterwards, so the clean-up does not change the
    // folder under the iterator.
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        if (!IsTemporaryName(it->path().filename().string(), &pid)) continue;
        struct stat entry {};
        if (::lstat(it->path().c_str(), &entry) != 0 || S_ISDIR(entry.st_mode)) continue;
        // Another copy of the game may be writing this one right now. Our own process id can
        // only be an earlier run's: nothing has been written yet.
        bool recent = std::time(nullptr) - entry.st_mtime < 600;
        // If .save.json.tmp-4321-0 was last modified 60 seconds ago, it stays while process 4321
        // lives and goes once that has ended; from 600 seconds on it goes either way. A time in
        // the future counts as recent.
        if (pid != ::getpid() && recent && ProcessAlive(pid)) continue;
        leftovers.push_back(it->path());
    }
    int removed = 0;
    for (const auto& path : leftovers) {
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            Log::Info("Removed leftover temporary file " + EscapeControl(path.string()));
        } else {
            Log::Warning("Could not remove leftover temporary file " + EscapeControl(path.string()) + " (" +
                         std::strerror(errno) + ")");
        }
    }
    return removed;
}

std::filesystem::path DataFolder::FolderHolding(const std::filesystem::path& file) {
    std::filesystem::path root = Root().lexically_normal();
    if (IsInside(root, file)) return root;
    std::filesystem::path parent = file.parent_path();
    // A bare file name has an empty parent path, so "." stands in for it.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

PathResult DataFolder::Resolve(std::string_view relativeName) {
    PathResult root = Ensure();
    if (!root.Ok()) return root;
    return JoinInside(root.path, relativeName);
}

}  // namespace engine
