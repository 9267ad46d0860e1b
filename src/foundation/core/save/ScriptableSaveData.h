#pragma once
// Sample record of the toolkit; no scene uses it.
#include <chrono>

#include "foundation/core/save/SaveData.h"

namespace CorvaneTools::Core::Save {

class ScriptableSaveData : public SaveData<ScriptableSaveData> {
public:
    FileConfiguration saveConfig;  // mirrors saveFileConfig (SaveData); never followed
    std::chrono::system_clock::time_point lastSaveDate{};  // not written
    float score = 0.0f;

    void OnBeforeSave() override { lastSaveDate = std::chrono::system_clock::now(); }
    void ResetData() override { score = 0.0f; }

    // The editor commands.
    void SaveFile() { Save(); }
    void LoadFile() { Load(); }
    void DeleteSaveFile() { DeleteFile(); }

    template <class V>
    void Visit(V& v) {
        v.Field("saveConfig", saveConfig);
        v.Field("score", score);
    }
};

}  // namespace CorvaneTools::Core::Save
