// The content tool: bakes every formation, counts every level, validates the pack and
// prints the report a designer reads.
//
//   holdline_content --check              validate; non-zero exit on any problem
//   holdline_content --update             rewrite estimatedCount and totalEnemyCount, then check
//   options: --assets DIR (default: the source tree's assets), --worlds PATH (Worlds/WorldList)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/FileIO.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "flow/levels/ContentCheck.h"
#include "flow/levels/EnemyWave.h"
#include "flow/levels/LevelData.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"
#include "meta/databases/GameDataBase.h"

namespace {

int Usage() {
    std::cerr << "usage: holdline_content --check | --update [--assets DIR] [--worlds PATH]\n";
    return 2;
}

// Sets one integer key of an asset file, keeping every other key and the key order.
bool PatchCount(const std::string& path, const char* key, int value, int& changed) {
    // The store's own resolution: the same file it read, and never one outside the assets.
    std::optional<std::filesystem::path> resolved = engine::Resources::Default().AssetFile(path, ".json");
    if (!resolved) {
        std::cerr << "holdline_content: " << path << ": cannot be rewritten (the path leaves the assets)\n";
        return false;
    }
    const std::filesystem::path& file = *resolved;
    engine::JsonFileResult read =
        engine::ReadJsonFile(engine::Resources::Default().Root(), file, engine::FileCaps::kJsonAsset);
    engine::Json& json = read.value;
    if (!read.Ok() || !json.is_object()) {
        std::cerr << "holdline_content: " << path << ": cannot be rewritten (" << file.string() << ")\n";
        return false;
    }
    if (json.contains(key) && json[key] == value) return true;
    json[key] = value;
    engine::FileResult written = engine::WriteFileAtomic(file, json.dump(2) + "\n");
    if (!written) {
        std::cerr << "holdline_content: " << path << ": " << written.error << "\n";
        return false;
    }
    std::cout << "updated " << path << ": " << key << " = " << value << "\n";
    ++changed;
    return true;
}

bool Update(const std::string& worldList) {
    bool ok = true;
    int changed = 0;
    for (const std::string& path : FormationFiles())
        if (auto* texture = dynamic_cast<TextureWave*>(LoadEnemyWave(path))) {
            texture->GetCount();
            ok = PatchCount(path, "estimatedCount", texture->estimatedCount, changed) && ok;
        }
    if (auto* worlds = CorvaneTools::Core::LoadAssetLoadingList(worldList)) {
        for (WorldData* world : worlds->GetAssets<WorldData>()) {
            auto* levels = world ? world->LevelList() : nullptr;
            if (!levels) continue;
            for (int i = 0; i < levels->GetAssetCount(); ++i) {
                const auto* item = levels->FindItem(i);
                LevelData* level = item ? levels->GetAsset<LevelData>(i) : nullptr;
                if (!level) continue;
                level->UpdateTotalEnemyCount();
                ok = PatchCount(item->assetPath, "totalEnemyCount", level->totalEnemyCount, changed) && ok;
            }
        }
    }
    std::cout << changed << " file" << (changed == 1 ? "" : "s") << " updated\n";
    // What was read is stale now; the check reads the files again.
    engine::Resources::Default().Clear();
    return ok;
}

// The card databases: every line the loader wrote and every authored rule broken.
std::vector<std::string> CheckDataBases() {
    std::vector<std::string> problems;
    const int sink = engine::Log::AddSink([&problems](engine::LogLevel level, const std::string& text) {
        if (level != engine::LogLevel::Info) problems.push_back(text);
    });
    const GameDataBase database = GameDataBase::Load();
    engine::Log::RemoveSink(sink);
    for (std::string& problem : database.CheckContent()) problems.push_back(std::move(problem));
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    bool update = false;
    std::string worldList = kWorldListPath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--update") {
            update = true;
        } else if ((arg == "--assets" || arg == "--worlds") && i + 1 < argc) {
            if (arg == "--assets")
                engine::Resources::Default().SetRoot(argv[++i]);
            else
                worldList = argv[++i];
        } else {
            return Usage();
        }
    }
    if (!check && !update) return Usage();
    // The report carries every problem; the store's own lines would only repeat them.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::SetConsoleEnabled(false);

    bool ok = true;
    if (update) ok = Update(worldList);
    ContentReport report = CheckContent(worldList);
    std::cout << "Assets: " << engine::Resources::Default().Root().string() << "\n" << report.Text();
    for (const ContentProblem& problem : report.problems)
        std::cerr << "holdline_content: " << problem.assetPath << ": " << problem.message << "\n";
    const std::vector<std::string> cards = CheckDataBases();
    std::cout << "Card databases: " << (cards.empty() ? "ok" : std::to_string(cards.size()) + " problem(s)") << "\n";
    for (const std::string& problem : cards) std::cerr << "holdline_content: " << problem << "\n";
    return ok && report.Ok() && cards.empty() ? 0 : 1;
}
