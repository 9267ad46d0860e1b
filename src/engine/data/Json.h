#pragma once
// Records to and from JSON through their field visitor (nlohmann ordered_json).
// Writing is compact, keys in declaration order, enumerations as integers unless asked
// for names. Reading merges: keys the text holds overwrite their fields, missing keys
// keep the current values, unknown keys are ignored. A value of the wrong type, or a
// number the field cannot hold exactly (1e20 into int, -1 into unsigned, 2.5 into int)
// or outside the field's Range, is refused with a warning naming the source and the
// field, and the field keeps its value. Nothing here throws past the API.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Escape.h"
#include "engine/data/Fields.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct JsonWriteOptions {
    bool enumsAsNames = false;  // names from the enumeration's table, where it has one
};

struct JsonReadResult {
    bool ok = false;    // false: the text did not parse or is not an object; nothing changed
    std::string error;  // why, when not ok
    int warnings = 0;   // fields refused (each logged once)
    explicit operator bool() const { return ok; }
};

namespace json_detail {

struct ReadContext {
    std::string_view source;
    int warnings = 0;
};

void Warn(ReadContext& context, const std::string& path, const std::string& text);
std::string TypeName(const Json& value);
std::string FloatText(double value);
std::string FloatText(float value);
Json FloatValue(float value);  // the shortest decimal that reads back as the same float
std::string DumpSafe(const Json& value);

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FloatText(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + EscapeControl(value) + "\"";
    } else if constexpr (std::is_enum_v<T>) {
        return EnumText(value);
    } else {
        return "its current value";
    }
}

// [SECTION] writing
template <class T>
Json ToValue(const T& value, const JsonWriteOptions& options);

class Writer {
public:
    Writer(Json& object, const JsonWriteOptions& options) : object(object), options(options) {}
    template <class T>
    void Field(const char* name, T& value) {
        // Straight onto the underlying vector: a record names each field once, so the
        // linear key search of ordered_json would only cost time.
        object.get_ref<Json::object_t&>().emplace_back(name, ToValue(value, options));
    }
    template <class T, class R>
    void Field(const char* name, T& value, const Range<R>&) {
        Field(name, value);
    }

private:
    Json& object;
    const JsonWriteOptions& options;
};

template <class T>
Json ToValue(const T& value, const JsonWriteOptions& options) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        if (options.enumsAsNames)
            if (const char* name = EnumToName(value)) return Json(name);
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (fields::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToValue(element, options));
        return array;
    } else if constexpr (fields::IsOptional<T>::value) {
        return value ? ToValue(*value, options) : Json(nullptr);
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        Writer writer(object, options);
        VisitFields(value, writer);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

// [SECTION] reading
template <class T>
std::optional<T> IntegerFrom(const Json& j) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(Limits::max())) return static_cast<T>(u);
    } else if (j.is_number_integer()) {
        auto s = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (s >= static_cast<std::int64_t>(Limits::min()) &&
                s <= static_cast<std::int64_t>(Limits::max()))
                return static_cast<T>(s);
        } else {
            if (s >= 0 && static_cast<std::uint64_t>(s) <= static_cast<std::uint64_t>(Limits::max()))
                return static_cast<T>(s);
        }
    } else if (j.is_number_float()) {
        // Only whole numbers the type holds exactly; long double keeps the int64 bounds exact.
        double d = j.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && static_cast<long double>(d) >= Limits::min() &&
            static_cast<long double>(d) <= static_cast<long double>(Limits::max()))
            return static_cast<T>(d);
    }
    return std::nullopt;
}

template <class T, class R>
bool InRange(const T& value, const Range<R>* range) {
    if (!range) return true;
    auto v = static_cast<long double>(value);
    return v >= static_cast<long double>(range->min) && v <= static_cast<long double>(range->max);
}

template <class T>
bool ReadValue(const Json& j, T& value, const std::string& path, ReadContext& context);

// Numeric read with an optional range; R is void-like (int) when there is none.
template <class T, class R>
bool ReadNumber(const Json& j, T& value, const std::string& path, ReadContext& context,
                const Range<R>* range) {
    std::optional<T> read;
    if (!j.is_number()) {
        Warn(context, path,
             std::string("expects a") + (std::is_integral_v<T> ? "n integer" : " number") + ", found " +
                 TypeName(j) + "; keeping " + ValueText(value));
        return false;
    }
    if constexpr (std::is_integral_v<T>) {
        read = IntegerFrom<T>(j);
    } else {
        double d = j.get<double>();
        if (std::isfinite(d) &&
            (std::is_same_v<T, double> || std::fabs(d) <= std::numeric_limits<float>::max()))
            read = static_cast<T>(d);
    }
    if (!read) {
        Warn(context, path, "value " + DumpSafe(j) + " does not fit the field; keeping " + ValueText(value));
        return false;
    }
    if (!InRange(*read, range)) {
        Warn(context, path,
             ValueText(*read) + " out of range " + ValueText(range->min) + ".." + ValueText(range->max) +
                 ", using " + ValueText(value));
        return false;
    }
    value = *read;
    return true;
}

class Reader {
public:
    Reader(const Json& object, std::string prefix, ReadContext& context)
        : object(object), prefix(std::move(prefix)), context(context) {}

    template <class T>
    void Field(const char* name, T& value) {
        auto it = object.find(name);
        if (it != object.end()) ReadValue(*it, value, prefix + name, context);
    }

    template <class T, class R>
    void Field(const char* name, T& value, const Range<R>& range) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a Range needs a numeric field");
        auto it = object.find(name);
        if (it != object.end()) ReadNumber(*it, value, prefix + name, context, &range);
    }

private:
    const Json& object;
    std::string prefix;
    ReadContext& context;
};

template <class T>
bool ReadValue(const Json& j, T& value, const std::string& path, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            Warn(context, path,
                 "expects true or false, found " + TypeName(j) + "; keeping " + ValueText(value));
            return false;
        }
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return ReadNumber(j, value, path, context, static_cast<const Range<T>*>(nullptr));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            Warn(context, path, "expects a string, found " + TypeName(j) + "; keeping " + ValueText(value));
            return false;
        }
        value = j.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        auto table = EnumNameTable<T>();
        if (j.is_string() && !table.empty()) {
            const auto& name = j.get_ref<const std::string&>();
            for (const auto& entry : table) {
                if (name == entry.name) {
                    value = entry.value;
                    return true;
                }
            }
            Warn(context, path, "unknown name " + DumpSafe(j) + "; keeping " + ValueText(value));
            return false;
        }
        if (!j.is_number()) {
            Warn(context, path, "expects an integer, found " + TypeName(j) + "; keeping " + ValueText(value));
            return false;
        }
        std::optional<U> raw = IntegerFrom<U>(j);
        bool known = raw.has_value();
        if (known && !table.empty()) {
            known = false;
            for (const auto& entry : table) known = known || static_cast<U>(entry.value) == *raw;
        }
        if (!known) {
            Warn(context, path, "unknown value " + DumpSafe(j) + "; keeping " + ValueText(value));
            return false;
        }
        value = static_cast<T>(*raw);
        return true;
    } else if constexpr (fields::IsVector<T>::value) {
        if (!j.is_array()) {
            Warn(context, path, "expects an array, found " + TypeName(j) + "; keeping its current value");
            return false;
        }
        // A list is replaced as a whole; an element that does not read stays default,
        // so the indices of the others hold.
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            ReadValue(j[i], element, path + "[" + std::to_string(i) + "]", context);
            list.push_back(std::move(element));
        }
        value = std::move(list);
        return true;
    } else if constexpr (fields::IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type inner = value ? *value : typename T::value_type{};
        if (!ReadValue(j, inner, path, context)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) {
            Warn(context, path, "expects an object, found " + TypeName(j) + "; keeping its current value");
            return false;
        }
        Reader reader(j, path + ".", context);
        VisitFields(value, reader);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

}  // namespace json_detail

// [SECTION] public API
template <Record T>
Json ToJsonValue(const T& record, const JsonWriteOptions& options = {}) {
    return json_detail::ToValue(record, options);
}

// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
template <Record T>
std::string ToJson(const T& record, const JsonWriteOptions& options = {}) {
    return json_detail::DumpSafe(ToJsonValue(record, options));
}

// Merges value (which must be an object) into record. source names the file in warnings.
template <Record T>
JsonReadResult FromJsonValue(const Json& value, T& record, std::string_view source = "json") {
    JsonReadResult result;
    if (!value.is_object()) {
        result.error = std::string(source) + ": expects an object, found " + json_detail::TypeName(value);
        return result;
    }
    json_detail::ReadContext context{source};
    json_detail::Reader reader(value, "", context);
    VisitFields(record, reader);
    result.ok = true;
    result.warnings = context.warnings;
    return result;
}

// Deeper documents are refused: no file the game writes comes near it, and every later walk of
// a document may then recurse on it safely.
inline constexpr int kJsonNestingLimit = 64;

// Parses the whole text without recursion, refusing more than kJsonNestingLimit nested
// arrays and objects; out is untouched on failure. Files are read with ReadJsonFile
// (DataFile.h), which calls this.
JsonReadResult ParseJson(std::string_view text, Json& out, std::string_view source = "json");

template <Record T>
JsonReadResult FromJson(std::string_view text, T& record, std::string_view source = "json") {
    Json value;
    JsonReadResult parsed = ParseJson(text, value, source);
    if (!parsed.ok) return parsed;
    return FromJsonValue(value, record, source);
}

}  // namespace engine
