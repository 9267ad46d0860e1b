/*
 * Turns the services' records into numbered JSON lines, one journal and one counter per
 * destination. Write takes the next number under the lock, then either stores a document in a
 * memory sink or appends text to that destination's batch, which FlushLocked later hands to its
 * file. OpenFiles, UseMemory and Close choose the sinks and restart the numbering, so records from
 * before and after such a call never share a sequence. All of this state sits in one locked Sinks
 * object; only the thread name is kept apart, per thread.
 */
#include "simulated/analytics/Journals.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace simulated::analytics {
namespace {

// Everything here is read and changed with lock held. A null sink means records for that
// destination are counted and dropped. The memory flag also tells which concrete type the sinks
// have, and the static casts below rely on it, so flag and sinks must change together.
struct Sinks {
    std::mutex lock;
    std::array<std::unique_ptr<simulated::ads::AdsJournal>, kDestinationCount> sinks;
    std::array<std::int64_t, kDestinationCount> seq{};
    // File records wait here and go out whole lines at a time: at the end of each frame, past
    // kBatchBytes, and when the sinks change.
    std::array<std::string, kDestinationCount> pending;
    bool memory = false;
};

// Compared after a record is appended, so a batch can pass this size by part of its last record
// but a line is never split.
constexpr std::size_t kBatchBytes = 64 * 1024;

// The caller must hold s.lock. The cast is valid only for file sinks, hence the early return in
// memory mode, where nothing is batched anyway. Text without a sink is thrown away.
void FlushLocked(Sinks& s) {
    if (s.memory) return;
    for (int i = 0; i < kDestinationCount; ++i) {
        if (s.pending[i].empty()) continue;
        if (auto* file = static_cast<simulated::ads::FileAdsJournal*>(s.sinks[i].get())) file->WriteLines(s.pending[i]);
        s.pending[i].clear();
    }
}

// A function-local static, so it is built on first use and that first use may come from any
// thread.
Sinks& Current() {
    static Sinks sinks;
    return sinks;
}

// Each thread starts out as "main" until it calls SetThreadName, so a worker has to name itself
// before it journals anything. NativePlugin::Answer also decides by this name.
thread_local std::string threadName = "main";

// Bad UTF-8 is replaced, never thrown over: a journal line must not stop play.
std::string Dump(const engine::Json& value) {
    // Indent -1 gives the compact one-line form that a JSON-lines file needs; the false leaves
    // valid non-ASCII text unescaped.
    return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

const char* DestinationName(Destination destination) {
    switch (destination) {
        case Destination::GameAnalytics: return "gameanalytics";
        case Destination::MobileAnalytics: return "mobileanalytics";
        case Destination::Attribution: return "attribution";
        case Destination::Social: return "social";
        case Destination::CrashReports: return "crashreports";
        case Destination::PlugIn: return "plugin";
        case Destination::Review: return "review";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

void Journals::Flush() {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    FlushLocked(s);
}

void Journals::OpenFiles(const std::filesystem::path& folder) {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    // Waiting text belongs to the old sinks, so it must go out before they are reset and the
    // numbers restart.
    FlushLocked(s);
    s.memory = false;
    s.seq = {};
    for (auto& sink : s.sinks) sink.reset();
    // A journal folder that cannot be written: one line for all of them, and play goes on.
    std::error_code error;
    const std::filesystem::path journal = folder / "journal";
    std::filesystem::create_directories(journal, error);
    // create_directories reports no error for a folder that already exists, even a read-only one,
    // so write access is asked separately. Returning here leaves all sinks null, and Write then
    // only counts.
    if (error || ::access(journal.c_str(), W_OK) != 0) {
        engine::Log::Warning("Service journals: " + journal.string() + " cannot be written; services are not journalled");
        return;
    }
    for (int i = 0; i < kDestinationCount; ++i) {
        auto file = std::make_unique<simulated::ads::FileAdsJournal>(
            folder / "journal" / (std::string(DestinationName(static_cast<Destination>(i))) + ".jsonl"));
        // A journal that cannot be opened said so once; play goes on without it.
        if (file->IsOpen()) s.sinks[i] = std::move(file);
    }
}

void Journals::UseMemory() {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    // Has to come before the flag is set: FlushLocked does nothing in memory mode, and the
    // leftover text would end up in whichever files are opened next.
    FlushLocked(s);
    s.memory = true;
    s.seq = {};
    for (auto& sink : s.sinks) sink = std::make_unique<simulated::ads::MemoryAdsJournal>();
}

void Journals::Close() {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    FlushLocked(s);
    s.memory = false;
    s.seq = {};
    for (auto& sink : s.sinks) sink.reset();
}

// Null unless UseMemory chose the sinks. The journal stays owned by Sinks, so the pointer is good
// only until the sinks are chosen again, and the lock covers just the lookup.
const simulated::ads::MemoryAdsJournal* Journals::Memory(Destination destination) {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    if (!s.memory) return nullptr;
    return static_cast<const simulated::ads::MemoryAdsJournal*>(s.sinks[static_cast<int>(destination)].get());
}

namespace {

// seq, tick, kind, name (and the plug-in's thread), then the fields: one line of the batch.
void AppendRecord(Sinks& s, int index, std::int64_t seq, std::int64_t tick, std::string_view kind,
                  std::string_view name, std::string_view fields) {
    std::string& batch = s.pending[index];
    // A 64-bit integer needs at most 20 characters with its sign, so to_chars always fits. It
    // writes no terminating zero, which is why the end pointer it returns bounds the append.
    char number[24];
    batch += "{\"seq\":";
    batch.append(number, std::to_chars(number, number + sizeof number, seq).ptr);
    batch += ",\"tick\":";
    batch.append(number, std::to_chars(number, number + sizeof number, tick).ptr);
    batch += ",\"kind\":";
    AppendJsonString(batch, kind);
    batch += ",\"name\":";
    AppendJsonString(batch, name);
    if (index == static_cast<int>(Destination::PlugIn)) {
        batch += ",\"thread\":";
        AppendJsonString(batch, threadName);
    }
    // The comma is added only when something follows it. Without fields a line reads
    // {"seq":0,"tick":12,"kind":"call","name":"x"}, and a trailing comma would make it invalid
    // JSON.
    if (!fields.empty()) {
        batch += ',';
        batch += fields;
    }
    batch += "}\n";
    // One full batch sends out the waiting lines of all destinations, not just its own.
    if (batch.size() >= kBatchBytes) FlushLocked(s);
}

// The document form of the same record. The fields are assigned last, so one called seq, tick,
// kind or name would replace the value set above it.
void MemoryRecord(Sinks& s, int index, std::int64_t seq, std::int64_t tick, std::string_view kind,
                  std::string_view name, engine::Json fields) {
    engine::Json record = engine::Json::object();
    record["seq"] = seq;
    record["tick"] = tick;
    record["kind"] = kind;
    record["name"] = name;
    if (index == static_cast<int>(Destination::PlugIn)) record["thread"] = threadName;
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) record[key] = std::move(value);
    s.sinks[index]->Write(record);
}

}  // namespace

void Journals::Write(Destination destination, std::string_view kind, std::string_view name, engine::Json fields) {
    const std::int64_t tick = engine::Time::FrameCount();
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    const int index = static_cast<int>(destination);
    if (!s.sinks[index]) {
        // The number still advances without a sink, so Count gives the same answer whether or not
        // records are stored.
        ++s.seq[index];
        return;
    }
    // Post-increment: the first record gets seq 0 and Count then answers 1.
    const std::int64_t seq = s.seq[index]++;
    if (s.memory) {
        MemoryRecord(s, index, seq, tick, kind, name, std::move(fields));
        return;
    }
    // The same record as text, without building a second document.
    std::string rest;
    if (fields.is_object() && !fields.empty()) {
        // The outer braces are cut off because AppendRecord supplies its own: {"answer":0} becomes
        // "answer":0.
        rest = Dump(fields);
        rest.pop_back();
        rest.erase(0, 1);
    }
    AppendRecord(s, index, seq, tick, kind, name, rest);
}

// Same steps as the overload above, but the fields are already text and go into the batch
// unchecked. The caller must have given each key a value and closed each object.
void Journals::Write(Destination destination, std::string_view kind, std::string_view name, const FieldsText& fields) {
    const std::int64_t tick = engine::Time::FrameCount();
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    const int index = static_cast<int>(destination);
    if (!s.sinks[index]) {
        ++s.seq[index];
        return;
    }
    const std::int64_t seq = s.seq[index]++;
    if (s.memory) {
        // Memory sinks take documents, so the text gets its braces back and is parsed; malformed
        // text throws here.
        std::string document = "{";
        document += fields.Text();
        document += '}';
        MemoryRecord(s, index, seq, tick, kind, name, engine::Json::parse(document));
        return;
    }
    AppendRecord(s, index, seq, tick, kind, name, fields.Text());
}

// Writes the comma that separates this key from the one before it, so values never add one. Key a,
// value 1, key b, BeginObject, key c, value 2, EndObject gives "a":1,"b":{"c":2}.
FieldsText& FieldsText::Key(std::string_view key) {
    if (!first) text += ',';
    first = false;
    AppendJsonString(text, key);
    text += ':';
    return *this;
}

FieldsText& FieldsText::Value(std::string_view value) {
    AppendJsonString(text, value);
    return *this;
}

FieldsText& FieldsText::Value(long long number) {
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    return *this;
}

FieldsText& FieldsText::Value(double number) {
    // Goes through the document's own number writer so the digits match a dump. A non-finite value
    // comes out as a quoted tag.
    text += JsonNumber(number).dump();
    return *this;
}

FieldsText& FieldsText::Value(bool value) {
    text += value ? "true" : "false";
    return *this;
}

FieldsText& FieldsText::BeginObject() {
    text += '{';
    // The first key inside the new object must not get a comma.
    first = true;
    return *this;
}

FieldsText& FieldsText::EndObject() {
    text += '}';
    // The closed object was itself a value, so the next key needs a comma even if the object was
    // empty.
    first = false;
    return *this;
}

void AppendJsonString(std::string& out, std::string_view value) {
    // Plain printable ASCII goes as it is; anything to escape or to check as UTF-8 goes through
    // the document's own writer, so the bytes stay the same.
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || c == '"' || c == '\\') {
            // Nothing has been appended yet, so the whole text can be handed over from its start,
            // quotes included.
            out += Dump(engine::Json(value));
            return;
        }
    }
    const std::size_t at = out.size();
    // Grows once for the text and both quotes. For "ok" that is 4 bytes: a quote at at, the text
    // from at + 1 and a quote at at + 3.
    out.resize(at + value.size() + 2);
    char* p = out.data() + at;
    *p = '"';
    std::memcpy(p + 1, value.data(), value.size());
    p[value.size() + 1] = '"';
}

// Includes records that were dropped for want of a sink.
std::int64_t Journals::Count(Destination destination) {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    return s.seq[static_cast<int>(destination)];
}

void Journals::SetThreadName(std::string_view name) {
    threadName = std::string(name);
}

// A view into the calling thread's own string, valid until that thread renames itself or ends.
std::string_view Journals::ThreadName() {
    return threadName;
}

engine::Json JsonNumber(double value) {
    // A dump writes any non-finite number as null, which would lose which of the three it was.
    if (std::isnan(value)) return "float:nan";
    if (std::isinf(value)) return value > 0 ? "float:inf" : "float:-inf";
    return value;
}

}  // namespace simulated::analytics
