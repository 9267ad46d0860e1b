#pragma once
// Writes records as compact JSON files and reads them back by merging (see engine/data/Json.h).
// Writes are atomic: the previous file survives any failure, which is logged. A file that
// cannot be read or parsed is reported and leaves the record untouched.
// SaveToBinary and LoadFromBinary write and read a typed, bounded, versioned dump of the same
// fields (BinaryDump.h); nothing in the game uses them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Escape.h"
#include "engine/data/FileIO.h"
#include "engine/data/Json.h"
#include "foundation/core/save/BinaryDump.h"

namespace CorvaneTools::Core::Save {

class SerializationManager {
public:
    enum class ExistingFileResolveMode { Replace = 0, Increment = 1, Ignore = 2 };

    // Larger files are refused as unreadable: no save of this game comes near it.
    static constexpr std::uintmax_t kMaxFileBytes = engine::FileCaps::kSave;

    // Both writers answer false without a line while the data folder is unusable (said once at start).
    template <engine::Record T>
    static bool SaveToJson(const T& obj, const std::filesystem::path& path, ExistingFileResolveMode mode) {
        if (engine::DataFolder::WritesRefused(path)) return false;
        std::filesystem::path resolved;
        if (!ResolvePathConflict(path, resolved, mode)) {
            engine::Log::Error("[Save] Error, can not solve conflict with file path name " +
                               engine::EscapeControl(path.string()));
            return false;
        }
        return WriteText(resolved, engine::ToJson(obj));
    }

    // The record read from the file, or none (missing, unreadable, not an object).
    template <engine::Record T>
    static std::optional<T> LoadFromJson(const std::filesystem::path& path) {
        std::string text;
        if (ReadText(path, text, false) != ReadOutcome::Ok) return std::nullopt;
        T obj{};
        if (!Merge(text, obj, path)) return std::nullopt;
        return obj;
    }

    template <engine::Record T>
    static bool OverwriteFromJson(T& obj, const std::filesystem::path& path) {
        return OverwriteFromJsonDetailed(obj, path) == ReadOutcome::Ok;
    }

    // As OverwriteFromJson, telling a missing file from a corrupt one (the caller keeps
    // corrupt files aside before it resets anything).
    enum class ReadOutcome { Ok, Missing, Corrupt };
    template <engine::Record T>
    static ReadOutcome OverwriteFromJsonDetailed(T& obj, const std::filesystem::path& path) {
        std::string text;
        ReadOutcome read = ReadText(path, text, true);
        if (read != ReadOutcome::Ok) return read;
        return Merge(text, obj, path) ? ReadOutcome::Ok : ReadOutcome::Corrupt;
    }

    template <engine::Record T>
    static bool SaveToBinary(const T& obj, const std::filesystem::path& path, ExistingFileResolveMode mode) {
        if (engine::DataFolder::WritesRefused(path)) return false;
        std::filesystem::path resolved;
        if (!ResolvePathConflict(path, resolved, mode)) {
            engine::Log::Error("[Save] Error, can not solve conflict with file path name " +
                               engine::EscapeControl(path.string()));
            return false;
        }
        return WriteText(resolved, binary::Dump(obj));
    }

    template <engine::Record T>
    static std::optional<T> LoadFromBinary(const std::filesystem::path& path) {
        std::string bytes;
        if (ReadText(path, bytes, false) != ReadOutcome::Ok) return std::nullopt;
        T obj{};
        std::string error = binary::Read(bytes, obj);
        if (!error.empty()) {
            LogLoadFailure(path, error);
            return std::nullopt;
        }
        return obj;
    }

    static bool ResolvePathConflict(const std::filesystem::path& path, std::filesystem::path& resolvedPath,
                                    ExistingFileResolveMode mode);

    // mySave_0001 -> mySave_0002; mySave -> mySave_0001 (directory and extension kept).
    static std::filesystem::path NextIncrementName(const std::filesystem::path& path);

    static bool WriteText(const std::filesystem::path& path, const std::string& text);

private:
    static ReadOutcome ReadText(const std::filesystem::path& path, std::string& text, bool overwriteWording);
    static void LogLoadFailure(const std::filesystem::path& path, const std::string& why);

    template <engine::Record T>
    static bool Merge(const std::string& text, T& obj, const std::filesystem::path& path) {
        // Parse first, then merge into a copy, so a failure leaves obj exactly as it was.
        engine::Json document;
        const std::string source = engine::EscapeControl(path.string());
        engine::JsonReadResult parsed = engine::ParseJson(text, document, source);
        if (!parsed.ok) {
            LogLoadFailure(path, parsed.error);
            return false;
        }
        DropUnknownEnumValues<T>(document, source);
        T copy = obj;
        engine::JsonReadResult merged = engine::FromJsonValue(document, copy, source);
        if (!merged.ok) {
            LogLoadFailure(path, merged.error);
            return false;
        }
        obj = std::move(copy);
        return true;
    }

    // An element of a list holding an enumeration value the game does not know (itself, or a
    // field of a record element) is removed with a log line, rather than read as the zero value.
    template <class T>
    static void DropUnknownEnumValues(engine::Json& document, const std::string& source);
};

namespace save_detail {

template <class T>
bool HoldsUnknownEnum(const engine::Json& value);

// Walks a record type alongside its JSON object.
class EnumSweeper {
public:
    EnumSweeper(engine::Json& object, std::string prefix, const std::string& source)
        : object(object), prefix(std::move(prefix)), source(source) {}

    template <class F>
    void Field(const char* name, F&) {
        auto it = object.find(name);
        if (it != object.end()) Sweep<F>(*it, prefix + name);
    }
    template <class F, class R>
    void Field(const char* name, F& value, const engine::Range<R>&) {
        Field(name, value);
    }

    template <class F>
    void Sweep(engine::Json& value, const std::string& path) {
        if constexpr (engine::fields::IsVector<F>::value) {
            using E = typename F::value_type;
            if (!value.is_array()) return;
            auto& array = value.get_ref<engine::Json::array_t&>();
            for (size_t i = array.size(); i-- > 0;) {
                if (HoldsUnknownEnum<E>(array[i])) {
                    engine::Log::Warning(source + ": " + path + "[" + std::to_string(i) +
                                         "] dropped: unknown value " +
                                         engine::json_detail::DumpSafe(array[i]));
                    array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            if constexpr (engine::Record<E>)
                for (size_t i = 0; i < array.size(); ++i)
                    Sweep<E>(array[i], path + "[" + std::to_string(i) + "]");
        } else if constexpr (engine::Record<F>) {
            if (!value.is_object()) return;
            F probe{};
            EnumSweeper inner(value, path + ".", source);
            probe.Visit(inner);
        }
    }

private:
    engine::Json& object;
    std::string prefix;
    const std::string& source;
};

// Scalar enumeration fields of a record (not nested lists) checked against their tables.
class EnumChecker {
public:
    explicit EnumChecker(const engine::Json& object) : object(object) {}
    bool unknown = false;
    template <class F>
    void Field(const char* name, F&) {
        if constexpr (std::is_enum_v<F> || engine::Record<F>) {
            auto it = object.find(name);
            if (it != object.end() && HoldsUnknownEnum<F>(*it)) unknown = true;
        }
    }
    template <class F, class R>
    void Field(const char* name, F& value, const engine::Range<R>&) {
        Field(name, value);
    }

private:
    const engine::Json& object;
};

template <class T>
bool HoldsUnknownEnum(const engine::Json& value) {
    if constexpr (engine::NamedEnum<T>) {
        // Known: an integer of the table, or one of its names. Anything else would read as the zero value.
        if (value.is_string()) {
            for (const auto& entry : engine::EnumNameTable<T>())
                if (value.get_ref<const std::string&>() == entry.name) return false;
            return true;
        }
        if (!value.is_number_integer()) return true;
        auto raw = value.get<std::int64_t>();
        for (const auto& entry : engine::EnumNameTable<T>())
            if (static_cast<std::int64_t>(entry.value) == raw) return false;
        return true;
    } else if constexpr (engine::Record<T>) {
        if (!value.is_object()) return false;
        T probe{};
        EnumChecker checker(value);
        probe.Visit(checker);
        return checker.unknown;
    } else {
        return false;
    }
}

}  // namespace save_detail

template <class T>
void SerializationManager::DropUnknownEnumValues(engine::Json& document, const std::string& source) {
    if (!document.is_object()) return;
    T probe{};
    save_detail::EnumSweeper sweeper(document, "", source);
    probe.Visit(sweeper);
}

// Static typed front of SerializationManager.
template <engine::Record T>
class SaveManager {
public:
    using Mode = SerializationManager::ExistingFileResolveMode;
    static bool Save(const T& obj, const std::filesystem::path& path, Mode mode) {
        return SerializationManager::SaveToJson(obj, path, mode);
    }
    static std::optional<T> Load(const std::filesystem::path& path) {
        return SerializationManager::LoadFromJson<T>(path);
    }
    static bool LoadTo(T& obj, const std::filesystem::path& path) {
        return SerializationManager::OverwriteFromJson(obj, path);
    }
    static void DeleteSaveFile(const std::filesystem::path& path) { DeleteFileAt(path); }
    static void DeleteFileAt(const std::filesystem::path& path);
};

// Deletes the file when it exists; failures are logged "[Save] Error deleting the file at <path>".
void DeleteSaveFileAt(const std::filesystem::path& path);

template <engine::Record T>
void SaveManager<T>::DeleteFileAt(const std::filesystem::path& path) {
    DeleteSaveFileAt(path);
}

class SaveFileUtils {};

}  // namespace CorvaneTools::Core::Save
