#pragma once
// The log hub: one place every module writes to, safe from any thread.
// Sinks run on the thread that logged (the "threaded message callback");
// a sink that needs the main thread queues the line itself.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns a token for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // The console echo (stderr); lines below the level are not printed. Default Info.
    static void SetConsoleLevel(LogLevel level);
    // Calls nest: each disable is undone by one enable; an enable beyond them changes nothing.
    static void SetConsoleEnabled(bool enabled);
};

// Collects every line written while it lives; tests assert exact texts with it.
class ScopedLogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    explicit ScopedLogCapture(bool silenceConsole = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Entry> Entries() const;
    bool Contains(std::string_view text) const;         // some line equals text
    bool ContainsSubstring(std::string_view text) const;  // some line contains text
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    int token = 0;
    bool silenced = false;
};

}  // namespace engine
