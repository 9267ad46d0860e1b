#include "engine/data/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::mutex overrideMutex;
std::filesystem::path overrideFolder;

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
    result.path = Root();
    std::error_code ec;
    std::filesystem::create_directories(result.path, ec);
    if (ec || !std::filesystem::is_directory(result.path)) {
        result.error = "cannot create the data folder " + result.path.string() +
                       (ec ? " (" + ec.message() + ")" : std::string(" (not a folder)"));
    }
    return result;
}

std::filesystem::path DataFolder::FolderHolding(const std::filesystem::path& file) {
    std::filesystem::path root = Root().lexically_normal();
    std::filesystem::path relative = file.lexically_normal().lexically_relative(root);
    if (!relative.empty() && relative != "." && *relative.begin() != "..") return root;
    std::filesystem::path parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

PathResult DataFolder::Resolve(std::string_view relativeName) {
    PathResult root = Ensure();
    if (!root.Ok()) return root;
    return JoinInside(root.path, relativeName);
}

}  // namespace engine
