#pragma once
// Sample record of the toolkit; no scene uses it.
#include <chrono>

#include "foundation/core/save/SaveData.h"

namespace CorvaneTools::Core::Save {

class ScriptableSaveData : public SaveData<ScriptableSaveData> {
public:
    FileConfiguration saveConfig;
    std::chrono::system_clock::time_point lastSaveDate{};  // not written
    float score = 0.0f;

    // The key is written, but the location in use is always saveFileConfig: what a file
    // says about its own place is never followed.
    void OnBeforeSave() override {
        if (saveFileConfig) saveConfig = *saveFileConfig;
        lastSaveDate = std::chrono::system_clock::now();
    }
    void OnAfterLoad() override {
        if (saveFileConfig) saveConfig = *saveFileConfig;
    }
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
