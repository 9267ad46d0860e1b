#include "simulated/analytics/Journals.h"

#include <unistd.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace simulated::analytics {
namespace {

struct Sinks {
    std::mutex lock;
    std::array<std::unique_ptr<simulated::ads::AdsJournal>, kDestinationCount> sinks;
    std::array<std::int64_t, kDestinationCount> seq{};
    // File records wait here and go out whole lines at a time: at the end of each frame, past
    // kBatchBytes, and when the sinks change.
    std::array<std::string, kDestinationCount> pending;
    bool memory = false;
};

constexpr std::size_t kBatchBytes = 64 * 1024;

void FlushLocked(Sinks& s) {
    if (s.memory) return;
    for (int i = 0; i < kDestinationCount; ++i) {
        if (s.pending[i].empty()) continue;
        if (auto* file = static_cast<simulated::ads::FileAdsJournal*>(s.sinks[i].get())) file->WriteLines(s.pending[i]);
        s.pending[i].clear();
    }
}

Sinks& Current() {
    static Sinks sinks;
    return sinks;
}

thread_local std::string threadName = "main";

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
    FlushLocked(s);
    s.memory = false;
    s.seq = {};
    for (auto& sink : s.sinks) sink.reset();
    // A journal folder that cannot be written: one line for all of them, and play goes on.
    std::error_code error;
    const std::filesystem::path journal = folder / "journal";
    std::filesystem::create_directories(journal, error);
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

const simulated::ads::MemoryAdsJournal* Journals::Memory(Destination destination) {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    if (!s.memory) return nullptr;
    return static_cast<const simulated::ads::MemoryAdsJournal*>(s.sinks[static_cast<int>(destination)].get());
}

void Journals::Write(Destination destination, std::string_view kind, std::string_view name, engine::Json fields) {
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
        engine::Json record = engine::Json::object();
        record["seq"] = seq;
        record["tick"] = tick;
        record["kind"] = kind;
        record["name"] = name;
        if (destination == Destination::PlugIn) record["thread"] = threadName;
        if (fields.is_object())
            for (auto& [key, value] : fields.items()) record[key] = std::move(value);
        s.sinks[index]->Write(record);
        return;
    }
    // The same record as text, without building a second document.
    std::string& batch = s.pending[index];
    batch += "{\"seq\":";
    batch += std::to_string(seq);
    batch += ",\"tick\":";
    batch += std::to_string(tick);
    batch += ",\"kind\":";
    batch += engine::Json(kind).dump();
    batch += ",\"name\":";
    batch += engine::Json(name).dump();
    if (destination == Destination::PlugIn) {
        batch += ",\"thread\":";
        batch += engine::Json(threadName).dump();
    }
    if (fields.is_object() && !fields.empty()) {
        const std::string rest = fields.dump();
        batch += ',';
        batch.append(rest, 1, std::string::npos);
    } else {
        batch += '}';
    }
    batch += '\n';
    if (batch.size() >= kBatchBytes) FlushLocked(s);
}

std::int64_t Journals::Count(Destination destination) {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    return s.seq[static_cast<int>(destination)];
}

void Journals::SetThreadName(std::string_view name) {
    threadName = std::string(name);
}

std::string_view Journals::ThreadName() {
    return threadName;
}

engine::Json JsonNumber(double value) {
    if (std::isnan(value)) return "float:nan";
    if (std::isinf(value)) return value > 0 ? "float:inf" : "float:-inf";
    return value;
}

}  // namespace simulated::analytics
