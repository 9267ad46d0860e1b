#pragma once
// Base of every persisted record: T lists its fields with Visit and its file is one JSON
// object at saveFileConfig's path. A record without a configuration is never saved, loaded
// or deleted. A file that cannot be read is moved aside (name.corrupt) before the reset, so
// the next save cannot destroy it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/FileIO.h"
#include "foundation/core/save/FileConfiguration.h"
#include "foundation/core/save/SerializationManager.h"

namespace CorvaneTools::Core::Save {

template <class T>
class SaveData {
public:
    static constexpr const char* defaultSaveExtension = "save";
    static constexpr const char* defaultSaveSubFolder = "";

    // Not written into the file. A record that writes its location keeps a `saveConfig` field:
    // it mirrors this one at creation, before each save and after each load, so what a file says
    // about its own place is never followed.
    std::optional<FileConfiguration> saveFileConfig;

    virtual ~SaveData() = default;

    virtual void ResetData() {}
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}
    virtual void OnBeforeLoad() {}
    virtual void OnAfterLoad() {}

    // name.save in the data folder.
    static std::unique_ptr<T> Create(const std::string& name) {
        auto record = std::make_unique<T>();
        record->saveFileConfig =
            FileConfiguration(FileConfiguration::DirectoryMode::RelativeToPersistentDataPath,
                              defaultSaveSubFolder, name, defaultSaveExtension);
        record->MirrorConfig();
        return record;
    }

    // Answers whether the file was written; a failed write is logged and keeps the old file.
    bool Save() {
        if (!saveFileConfig) return false;
        MirrorConfig();
        OnBeforeSave();
        bool written = false;
        std::filesystem::path path = saveFileConfig->GetFilePath();
        if (!path.empty())
            written = SerializationManager::SaveToJson(
                Self(), path, SerializationManager::ExistingFileResolveMode::Replace);
        OnAfterSave();
        return written;
    }

    // Answers whether the file was read; otherwise the record is reset. OnAfterLoad runs in
    // every case.
    bool Load() {
        if (!saveFileConfig) return false;
        OnBeforeLoad();
        std::filesystem::path path = saveFileConfig->GetFilePath();
        auto outcome = path.empty() ? SerializationManager::ReadOutcome::Missing
                                    : SerializationManager::OverwriteFromJsonDetailed(Self(), path);
        if (outcome == SerializationManager::ReadOutcome::Corrupt) engine::MoveAside(path);
        if (outcome != SerializationManager::ReadOutcome::Ok) ResetData();
        MirrorConfig();
        OnAfterLoad();
        return outcome == SerializationManager::ReadOutcome::Ok;
    }

    // The record in memory keeps its values.
    void DeleteFile() {
        if (!saveFileConfig) return;
        std::filesystem::path path = saveFileConfig->GetFilePath();
        if (!path.empty()) DeleteSaveFileAt(path);
    }

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

private:
    T& Self() { return static_cast<T&>(*this); }

    void MirrorConfig() {
        if constexpr (requires(T& record, const FileConfiguration& config) { record.saveConfig = config; })
            if (saveFileConfig) Self().saveConfig = *saveFileConfig;
    }
};

}  // namespace CorvaneTools::Core::Save
