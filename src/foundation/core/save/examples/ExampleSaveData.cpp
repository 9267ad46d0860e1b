/*
 * Drives a demo save record held by a unique_ptr that stays empty until it is first needed.
 * Changing, saving or loading creates it on demand, while a reset before that does nothing.
 */
#include "foundation/core/save/examples/ExampleSaveData.h"

#include <utility>

#include "engine/core/Log.h"

namespace CorvaneTools::Core::Save::Examples {

TestScript::TestScript(std::string saveName) : saveName(std::move(saveName)) {}

void TestScript::CreateData() {
    data = ExampleSaveData::Create(saveName);
    data->playerName = "player";
}

void TestScript::ChangeData() {
    if (!data) CreateData();
    data->score += 10;
    // The size is read before the push, so the first level lasts 12.5 seconds and the second 13.5.
    data->levels.push_back({true, 12.5f + static_cast<float>(data->levels.size())});
}

void TestScript::SaveData() {
    if (!data) CreateData();
    data->Save();
    engine::Log::Info("Example save: score " + std::to_string(data->score) + ", " +
                      std::to_string(data->levels.size()) + " levels saved");
}

bool TestScript::LoadData() {
    if (!data) CreateData();
    bool loaded = data->Load();
    engine::Log::Info("Example load: score " + std::to_string(data->score) + ", " +
                      std::to_string(data->levels.size()) + " levels");
    return loaded;
}

void TestScript::ResetData() {
    if (data) data->ResetData();
}

}  // namespace CorvaneTools::Core::Save::Examples
