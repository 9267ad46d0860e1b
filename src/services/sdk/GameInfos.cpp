/*
 * Loads the SDK settings and lays local credentials over the two platform blocks. The shipped
 * asset is required and its absence ends the load, while a missing or unreadable local file leaves
 * the shipped values in place. The overlay visits both records' fields and copies the texts that
 * are not empty.
 */
#include "services/sdk/GameInfos.h"

#include <array>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace Corvane::Internal {

std::span<const engine::EnumName<ConfigType>> EnumNames(ConfigType) {
    static constexpr std::array<engine::EnumName<ConfigType>, 2> names{{
        {ConfigType::Ios, "Ios"},
        {ConfigType::Android, "Android"},
    }};
    return names;
}

namespace {

// A field visitor that collects the addresses of text fields. The plain string overload wins over
// the template for std::string, so lists and other types fall through to the empty one and are
// never overlaid.
struct TextOverlay {
    const GameConfiguration* from = nullptr;
    std::vector<std::string*> targets;  // filled by the first pass
    template <class T>
    void Field(const char*, T&) {}
    void Field(const char*, std::string& value) { targets.push_back(&value); }
    template <class T, class R>
    void Field(const char* name, T& value, const engine::Range<R>&) {
        Field(name, value);
    }
};

}  // namespace

void GameConfiguration::OverlayTexts(const GameConfiguration& other) {
    TextOverlay mine, theirs;
    engine::VisitFields(*this, mine);
    engine::VisitFields(const_cast<GameConfiguration&>(other), theirs);
    // Both lists come from the same Visit, so equal positions mean the same field: index 10 is
    // AttributionDevKey in each. An empty text in other keeps the present value, so a local file
    // cannot blank a shipped one.
    for (std::size_t i = 0; i < mine.targets.size() && i < theirs.targets.size(); ++i)
        if (!theirs.targets[i]->empty()) *mine.targets[i] = *theirs.targets[i];
}

std::optional<GameInfos> LoadGameInfos(const std::string& assetPath) {
    engine::Resources& resources = engine::Resources::Default();
    std::optional<std::filesystem::path> file = resources.AssetFile(assetPath, ".json");
    if (!file) return std::nullopt;  // the path was refused, with its line
    std::error_code error;
    // The error_code form does not throw; a failed check counts as a missing file.
    if (!std::filesystem::exists(*file, error)) {
        engine::Log::Error("SDK: the settings asset \"" + assetPath + "\" is missing (no file " + file->string() +
                           "); ads run without a backend and attribution without a key");
        return std::nullopt;
    }
    const GameInfos* shipped = resources.Load<GameInfos>(assetPath);
    if (!shipped) return std::nullopt;  // Resources named the fault
    // The overlay works on a copy, so credentials never get into the asset that Resources handed
    // out.
    GameInfos infos = *shipped;

    // Credentials: read into empty records, so no warning can quote a shipped or secret value.
    std::optional<std::filesystem::path> localFile = resources.AssetFile(assetPath + ".local", ".json");
    if (localFile && std::filesystem::exists(*localFile, error)) {
        engine::ReadResult read = engine::ReadDataFile(resources.Root(), *localFile, engine::FileCaps::kJsonAsset);
        GameInfos local;
        bool ok = read.status == engine::ReadStatus::Ok;
        // Field warnings name the field and the type found, never the value.
        if (ok) ok = engine::FromJson(read.bytes, local, localFile->filename().string()).ok;
        if (ok) {
            // Only the platform blocks are merged; StudioName, GameName and GameId in the local
            // file have no effect.
            infos.IosConfiguration.OverlayTexts(local.IosConfiguration);
            infos.AndroidConfiguration.OverlayTexts(local.AndroidConfiguration);
        } else {
            engine::Log::Warning("SDK: the local credentials file " + localFile->filename().string() +
                                 " could not be read; the shipped settings are used");
        }
    }
    return infos;
}

}  // namespace Corvane::Internal
