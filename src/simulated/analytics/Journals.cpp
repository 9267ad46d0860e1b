#include "simulated/analytics/Journals.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "engine/time/Time.h"

namespace simulated::analytics {
namespace {

struct Sinks {
    std::mutex lock;
    std::array<std::unique_ptr<simulated::ads::AdsJournal>, kDestinationCount> sinks;
    std::array<std::int64_t, kDestinationCount> seq{};
    bool memory = false;
};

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

void Journals::OpenFiles(const std::filesystem::path& folder) {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    s.memory = false;
    s.seq = {};
    for (int i = 0; i < kDestinationCount; ++i) {
        s.sinks[i].reset();
        auto file = std::make_unique<simulated::ads::FileAdsJournal>(
            folder / "journal" / (std::string(DestinationName(static_cast<Destination>(i))) + ".jsonl"));
        // A journal that cannot be opened said so once; play goes on without it.
        if (file->IsOpen()) s.sinks[i] = std::move(file);
    }
}

void Journals::UseMemory() {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
    s.memory = true;
    s.seq = {};
    for (auto& sink : s.sinks) sink = std::make_unique<simulated::ads::MemoryAdsJournal>();
}

void Journals::Close() {
    Sinks& s = Current();
    std::lock_guard guard(s.lock);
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
    engine::Json record = engine::Json::object();
    record["seq"] = s.seq[index]++;
    record["tick"] = tick;
    record["kind"] = kind;
    record["name"] = name;
    if (destination == Destination::PlugIn) record["thread"] = threadName;
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) record[key] = std::move(value);
    if (s.sinks[index]) s.sinks[index]->Write(record);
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
