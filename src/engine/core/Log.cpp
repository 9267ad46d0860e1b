/*
 * Sends each message to the console, if its level and the mute count allow, and to every
 * registered sink. One shared hub holds the sinks under a mutex, and the console settings as
 * atomics that are read without it. ScopedLogCapture is built on the same calls: it registers a
 * sink that stores entries, and can mute the console for its lifetime.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

struct Hub {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
    std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<int> consoleMuted{0};
};

Hub& TheHub() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static Hub hub;
    return hub;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    Hub& hub = TheHub();
    std::string text(message);
    // Sinks are copied under the lock and called after it is released, so a sink may itself log,
    // add or remove sinks without a deadlock.
    std::vector<Sink> snapshot;
    {
        std::lock_guard lock(hub.mutex);
        snapshot.reserve(hub.sinks.size());
        for (auto& [token, sink] : hub.sinks) snapshot.push_back(sink);
    }
    if (hub.consoleMuted.load() == 0 && static_cast<int>(level) >= hub.consoleLevel.load()) {
        // A separate mutex keeps printing from blocking changes to the sink list.
        static std::mutex printMutex;
        std::lock_guard lock(printMutex);
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    }
    // Sinks get every message, whatever the console level or mute count.
    for (auto& sink : snapshot) sink(level, text);
}

int Log::AddSink(Sink sink) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    int token = hub.nextToken++;
    hub.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    // A token that is not in the list removes nothing.
    std::erase_if(hub.sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleLevel(LogLevel level) { TheHub().consoleLevel = static_cast<int>(level); }

void Log::SetConsoleEnabled(bool enabled) {
    // A counter, so nested captures restore correctly. An enable with no mute to undo does
    // nothing: below zero the console would stay silent for good.
    std::atomic<int>& muted = TheHub().consoleMuted;
    if (!enabled) {
        muted.fetch_add(1);
        return;
    }
    int current = muted.load();
    // A failed exchange reloads current, so the loop tries again or stops once another thread has
    // reached zero. After two mutes, the first enable leaves 1 and the console stays silent; the
    // second brings it back.
    while (current > 0 && !muted.compare_exchange_weak(current, current - 1)) {
    }
}

ScopedLogCapture::ScopedLogCapture(bool silenceConsole) : silenced(silenceConsole) {
    if (silenced) Log::SetConsoleEnabled(false);
    token = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex);
        entries.push_back({level, text});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    // The sink holds this object's address, so it is taken out before the entries and mutex are
    // destroyed.
    Log::RemoveSink(token);
    if (silenced) Log::SetConsoleEnabled(true);
}

std::vector<ScopedLogCapture::Entry> ScopedLogCapture::Entries() const {
    // Returns a copy made under the lock, since other threads may be logging into entries.
    std::lock_guard lock(mutex);
    return entries;
}

bool ScopedLogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex);
    for (auto& e : entries)
        if (e.text == text) return true;
    return false;
}

bool ScopedLogCapture::ContainsSubstring(std::string_view text) const {
    std::lock_guard lock(mutex);
    for (auto& e : entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

int ScopedLogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& e : entries)
        if (e.level == level) ++n;
    return n;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace engine
