#include "engine/data/Json.h"

#include <charconv>

#include "engine/core/Log.h"

namespace engine {
namespace json_detail {

void Warn(ReadContext& context, const std::string& path, const std::string& text) {
    ++context.warnings;
    Log::Warning(std::string(context.source) + ": " + path + " " + text);
}

std::string TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

std::string FloatText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

Json FloatValue(float value) {
    // Going through the float's shortest text keeps 0.1f as 0.1 in the file instead of
    // 0.10000000149011612; both read back as the same float.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = value;
    if (ec == std::errc()) std::from_chars(buffer, end, d);
    return Json(d);
}

std::string DumpSafe(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace json_detail

JsonReadResult ParseJson(std::string_view text, Json& out, std::string_view source) {
    JsonReadResult result;
    try {
        out = Json::parse(text.begin(), text.end());
        result.ok = true;
    } catch (const Json::exception& e) {
        result.error = std::string(source) + ": " + e.what();
    }
    return result;
}

}  // namespace engine
