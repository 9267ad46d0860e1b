#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file in the
// target's folder, is synced, then renamed over the target, so a reader sees the old
// bytes or the new ones and never a half-written file.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileResult {
    bool ok = false;
    std::string error;  // why it failed, with the path; empty on success
    explicit operator bool() const { return ok; }
};

enum class ReadStatus { Ok, Missing, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    std::string error;  // empty when Ok
    bool Ok() const { return status == ReadStatus::Ok; }
};

// The temporary an atomic write of target goes through: ".<name>.tmp-<pid>-<n>" beside it,
// unique per process and call, so two writers never share one.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);
// Whether a file name has that form; pid (when given) receives the writer's process id.
bool IsTemporaryName(std::string_view fileName, long* pid = nullptr);

// On failure the previous file (if any) is untouched and the temporary file is gone.
// The target's folder must exist.
FileResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Files are read with ReadDataFile (DataFile.h): bounded, never blocking, staying in their folder.

// Renames an unreadable file to "<name>.corrupt" (replacing an older one) so whatever
// resets it next cannot destroy what was there. Logs the move; false (and an error
// line) when the rename failed.
bool MoveAside(const std::filesystem::path& path);

// Joins a relative name to root, refusing anything that could leave it: empty names,
// absolute paths, and ".." components. The error text names the offending input.
struct PathResult {
    std::filesystem::path path;
    std::string error;
    bool Ok() const { return error.empty(); }
};
PathResult JoinInside(const std::filesystem::path& root, std::string_view relativeName);

// Test hook: makes the next atomic writes fail at the given step, so tests can prove
// the old file survives each one. None switches it off.
enum class AtomicWriteStep { None, CreateTemp, Write, Sync, Rename };
void InjectAtomicWriteFailure(AtomicWriteStep step);

}  // namespace engine
