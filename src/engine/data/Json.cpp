/*
 * Turns JSON text into a Json document and supplies small text helpers for reporting and writing
 * values. ParseJson drives the library's event parser, which calls a DocumentBuilder: opening
 * events push a frame, values land in the top frame through Add, and closing events build the
 * container and Add it to the frame below. A callback that returns false stops the parse. The
 * caller's document is replaced only after the whole text has parsed.
 */
#include "engine/data/Json.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
        // The parser stores non-negative integers as unsigned and negative ones as signed;
        // messages treat both alike.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// to_chars gives the shortest text that reads back as the same value, whatever the locale. The
// longest double needs 24 characters, so 64 is ample.
std::string FloatText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// A separate overload, since widening to double first would print 0.1f as 0.10000000149011612.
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

// dump throws on invalid UTF-8 by default; with replace, bad bytes become U+FFFD and the text
// still comes out, on one line.
std::string DumpSafe(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace json_detail

namespace {

// Builds the document from the parser's events on an explicit stack: nothing recurses on the
// file's nesting, and an object's members are gathered first and moved into place once, where
// growing the ordered object member by member would deep-copy every earlier value.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    Json root;
    std::string error;

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(binary_t& value) { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(true); }
    // The name waits in the frame until the next Add pairs it with its value. The parser sends key
    // only inside an open object, so depth is at least 1.
    bool key(string_t& name) {
        frames[depth - 1].key = std::move(name);
        return true;
    }
    bool end_object() {
        // depth drops before Add runs, so the finished object goes to its parent, or to root when
        // no container is open.
        Frame& frame = frames[--depth];
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(frame.members.size());
        // A repeated key keeps its first place and its last value, as the parser always did.
        // Large objects look keys up in a hash (the reserve above keeps the keys in place).
        const bool hashed = frame.members.size() > 32;
        // The views in seen point into the names of an object built earlier, so the table is
        // emptied before it serves another.
        if (hashed) seen.clear();
        // For {"a":1,"b":2,"a":3} the third pair finds a at index 0 and overwrites it, giving a =
        // 3, then b = 2.
        for (auto& [name, value] : frame.members) {
            Json* same = nullptr;
            if (hashed) {
                auto it = seen.find(name);
                if (it != seen.end())
                    same = &(members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
            } else {
                for (auto& member : members)
                    if (member.first == name) same = &member.second;
            }
            if (same) {
                *same = std::move(value);
            } else {
                members.emplace_back(std::move(name), std::move(value));
                if (hashed) seen.emplace(members.back().first, members.size() - 1);
            }
        }
        frame.members.clear();
        return Add(std::move(object));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Frame& frame = frames[--depth];
        Json array(Json::value_t::array);
        array.get_ref<Json::array_t&>() = std::move(frame.items);
        // The move leaves items in an unspecified state; the frame will be reused, so it is reset
        // to empty.
        frame.items = {};
        return Add(std::move(array));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    // One open container. object tells which of members and items is in use; key is the name
    // waiting for its value.
    struct Frame {
        bool object = false;
        std::string key;
        std::vector<std::pair<std::string, Json>> members;
        Json::array_t items;
    };

    bool Open(bool object) {
        // With a limit of 3, [[[]]] passes, and the fourth bracket of [[[[]]]] finds depth at 3
        // and is refused. The parse then stops without calling parse_error, so this message
        // stands.
        if (depth >= kJsonNestingLimit) {
            error = "nested deeper than " + std::to_string(kJsonNestingLimit) + " levels";
            return false;
        }
        if (frames.size() <= depth) frames.emplace_back();
        frames[depth++].object = object;
        return true;
    }

    bool Add(Json value) {
        if (depth == 0) {
            root = std::move(value);
        } else if (Frame& top = frames[depth - 1]; top.object) {
            top.members.emplace_back(std::move(top.key), std::move(value));
        } else {
            top.items.push_back(std::move(value));
        }
        return true;
    }

    // Only the first depth frames are open; later ones are emptied and kept for reuse.
    std::vector<Frame> frames;
    size_t depth = 0;
    std::unordered_map<std::string_view, size_t> seen;
};

}  // namespace

JsonReadResult ParseJson(std::string_view text, Json& out, std::string_view source) {
    JsonReadResult result;
    DocumentBuilder builder;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {  // the builder's own allocations; the parser reports through it
        builder.error = e.what();
    }
    if (!parsed) {
        result.error =
            std::string(source) + ": " + (builder.error.empty() ? "unreadable JSON" : builder.error);
        return result;
    }
    out = std::move(builder.root);
    result.ok = true;
    return result;
}

}  // namespace engine
