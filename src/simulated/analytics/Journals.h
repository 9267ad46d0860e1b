#pragma once
// One JSON-lines journal per simulated outside service, journal/<name>.jsonl in the data folder,
// written through the ad network's journal sinks. Every record is: seq (per journal), tick (the
// frame it was made in), kind, name, then the record's own fields in order. No wall-clock value
// goes in, so a seeded headless run writes the same bytes every time. Any thread may write.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/Json.h"
#include "simulated/ads/AdsJournal.h"

namespace simulated::analytics {

enum class Destination { GameAnalytics, MobileAnalytics, Attribution, Social, CrashReports, PlugIn, Review };
inline constexpr int kDestinationCount = 7;

// The file stem: "gameanalytics", "mobileanalytics", "attribution", "social", "crashreports", "plugin", "review".
const char* DestinationName(Destination destination);

// A record's own fields written straight as JSON text, in order: the bytes that dumping the same
// document gives, without building it (events are journalled by the thousand).
class FieldsText {
public:
    FieldsText() { text.reserve(256); }  // one allocation for an event of a dozen fields
    FieldsText& Key(std::string_view key);
    FieldsText& Value(std::string_view text);
    FieldsText& Value(const char* text) { return Value(std::string_view(text)); }
    FieldsText& Value(const std::string& text) { return Value(std::string_view(text)); }
    FieldsText& Value(long long number);
    FieldsText& Value(int number) { return Value(static_cast<long long>(number)); }
    FieldsText& Value(double number);  // non-finite ones as JsonNumber tags them
    FieldsText& Value(bool value);
    FieldsText& BeginObject();  // an object as the value of the last key
    FieldsText& EndObject();
    // The fields without the outer braces.
    std::string_view Text() const { return text; }

private:
    std::string text;
    bool first = true;
};

// A text as a JSON string, as a document's dump writes it (bad UTF-8 replaced).
void AppendJsonString(std::string& out, std::string_view value);

class Journals {
public:
    // Opens journal/<name>.jsonl under folder for every destination (a folder that cannot be
    // written: one line, and records are dropped).
    static void OpenFiles(const std::filesystem::path& folder);
    // Keeps records in memory (tests); Memory() answers them.
    static void UseMemory();
    // Writes out the records waiting for their files (the program does it at every frame's end).
    static void Flush();
    // Drops every sink: records are counted, never stored.
    static void Close();
    static const simulated::ads::MemoryAdsJournal* Memory(Destination destination);

    static void Write(Destination destination, std::string_view kind, std::string_view name,
                      engine::Json fields = engine::Json::object());
    static void Write(Destination destination, std::string_view kind, std::string_view name, const FieldsText& fields);
    // Records written to the destination since the sinks were last chosen.
    static std::int64_t Count(Destination destination);
    // The thread name written by the plug-in's records.
    static void SetThreadName(std::string_view name);
    static std::string_view ThreadName();
};

// A floating-point value for a record: finite values as numbers, the others as a tagged text
// ("float:inf", "float:-inf", "float:nan"), since JSON has no such numbers.
engine::Json JsonNumber(double value);

}  // namespace simulated::analytics
