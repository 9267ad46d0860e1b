/*
 * Runs typed commands and keeps the list of lines the console shows. Send parses and echoes a
 * line, then RunCmd looks its key up in one of two tables, depending on whether an argument was
 * given. Output and engine log lines wait in a locked queue, because logging may happen on another
 * thread, and each late frame moves one of them to the visible list. Show, Send, Log and Clear do
 * nothing when no console exists.
 */
#include "devtools/console/Console.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace CorvaneTools::Consoles {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Engine time is read on the main thread only; a line made on another thread is stamped 0.
double LineTime() { return Console::IsMainThread() ? engine::Time::UnscaledTime() : 0.0; }

LogType TypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error: return LogType::Error;
        case engine::LogLevel::Warning: return LogType::Warning;
        case engine::LogLevel::Info: break;
    }
    return LogType::Log;
}

// Matches exactly, so callers lower the name first. The search is linear, and the tables keep
// registration order, which Help and ButtonNames then list.
template <class Table>
auto FindIn(Table& table, const std::string& name) {
    return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

Command::Command(std::string text) : Time(LineTime()), Text(std::move(text)) {}
Command::Command(std::string text, glm::vec4 color) : Time(LineTime()), Text(std::move(text)), Color(color) {}

// Only the key is lowered: "Give Big  Sword" yields the key "give" and the argument "Big Sword". A
// single word leaves the argument unset, and a blank line leaves the key empty too.
ParsedCommand ParseCommandLine(const std::string& line) {
    // Runs of blanks count as one separator: "level  5" is the key and the argument "5".
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    ParsedCommand parsed;
    if (parts.empty()) return parsed;
    parsed.key = Lower(parts.front());
    if (parts.size() >= 2) {
        std::string argument = parts[1];
        for (std::size_t i = 2; i < parts.size(); ++i) argument += " " + parts[i];
        parsed.argument = std::move(argument);
    }
    return parsed;
}

// Everything between the outer blanks must belong to the number: " +12 " gives 12, while "12a",
// "1.5", a blank text and a value too large for int give nullopt.
std::optional<int> ParseWholeNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;  // from_chars takes no plus sign
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool Console::IsMainThread() { return std::this_thread::get_id() == mainThreadId; }

void Console::Show() {
    if (Console* console = Instance()) console->visible = true;
}

void Console::Hide() {
    if (Console* console = Instance()) console->visible = false;
}

// Until developer mode is on, clicks are only counted, and a pause longer than clickTimeBuffer
// starts the count again. It takes numberOfClickToOpen + 1 quick clicks to switch the mode on; the
// click after that shows the console.
void Console::ButtonShowConsole() {
    if (consoleDevMode) {
        Show();
        return;
    }
    const double now = engine::Time::GameTime();
    if (now - lastClick > clickTimeBuffer) numberOfClick = 0;
    lastClick = now;
    ++numberOfClick;
    if (numberOfClick > numberOfClickToOpen) {
        engine::KeyValueStore& store = engine::KeyValueStore::Default();
        // Only the key's presence matters: OnCreated tests it with HasKey, so the mode holds in
        // later runs.
        store.SetString(persistentKey, persistentKey);
        store.Save();
        consoleDevMode = true;
    }
}

// The first registration of a name wins and a repeat returns false. The two tables are checked
// separately, so one name can have a plain action and another that takes an argument.
bool Console::AddCmd(const std::string& cmd, Action action) {
    const std::string name = Lower(cmd);
    if (FindIn(ActionsNoArg, name) != ActionsNoArg.end()) return false;
    ActionsNoArg.emplace_back(name, std::move(action));
    return true;
}

bool Console::AddCmd(const std::string& cmd, ArgAction action) {
    const std::string name = Lower(cmd);
    if (FindIn(ActionsWithArg, name) != ActionsWithArg.end()) return false;
    ActionsWithArg.emplace_back(name, std::move(action));
    return true;
}

// The argument alone picks the table and the other one is never tried: a command registered only
// without an argument is not found when one is typed.
bool Console::RunCmd(const std::string& key, const std::optional<std::string>& arg) {
    const std::string name = Lower(key);
    if (arg) {
        auto found = FindIn(ActionsWithArg, name);
        if (found == ActionsWithArg.end()) return false;
        ArgAction action = found->second;  // a command may register others while it runs
        action(*arg);
        return true;
    }
    auto found = FindIn(ActionsNoArg, name);
    if (found == ActionsNoArg.end()) return false;
    // Copied as above: a registration could reallocate the table and destroy the action while it
    // runs.
    Action action = found->second;
    action();
    return true;
}

std::vector<std::string> Console::ButtonNames() {
    std::vector<std::string> names;
    for (const auto& entry : ActionsNoArg) names.push_back(entry.first);
    return names;
}

bool Console::PressButton(const std::string& name) { return RunCmd(name, std::nullopt); }

void Console::Send() {
    if (commandInputField.empty()) return;
    Send(commandInputField);
    commandLineFocused = true;
}

void Console::Send(const std::string& cmd) {
    Console* console = Instance();
    if (!console) return;
    console->lastInput = cmd;
    const ParsedCommand parsed = ParseCommandLine(cmd);
    // Echoed before the command runs, so its output lines follow the echo.
    Log("< " + cmd);
    // cmd may refer to this very field, as it does when called from Send(), so the field is
    // cleared only after the last use of cmd.
    console->commandInputField.clear();
    if (!RunCmd(parsed.key, parsed.argument)) Log(kNotFound, kNotFoundColor);
}

void Console::Log(const std::string& message) { Log(message, glm::vec4(1.0f)); }

void Console::Log(const std::string& message, glm::vec4 color) {
    if (message.empty()) return;
    Console* console = Instance();
    if (!console) return;
    console->Queue(Command(message, color));
}

void Console::Help() {
    for (const auto& entry : ActionsNoArg) Log(entry.first, kHelpColor);
    for (const auto& entry : ActionsWithArg) Log(entry.first, kHelpColor);
}

// Removes shown lines only. Those still queued appear afterwards, including the echo of the clear
// command itself.
void Console::Clear() {
    if (Console* console = Instance()) console->allCalledCmds.clear();
}

// Works from its parameters alone, so the log sink can call it without the console. A limit of 10
// keeps the first 10 characters of a longer text and adds the marker; a negative limit counts as
// 0. The trace appears for exceptions only and is not shortened.
Command MakeLogLine(const std::string& text, const std::string& trace, LogType type, const LogLook& look) {
    std::string shown = text;
    const std::size_t limit = static_cast<std::size_t>(std::max(0, look.truncateLength));
    if (shown.size() > limit) {
        shown.resize(limit);
        shown += "\n ---------- TRUNCATED ---------- (text > " + std::to_string(limit) + ")";
    }
    switch (type) {
        case LogType::Error: return Command("Error: " + shown, look.error);
        case LogType::Assert: return Command("Assert: " + shown, look.assertion);
        case LogType::Warning: return Command("Warning: " + shown, look.warning);
        case LogType::Exception: return Command("Exception: " + shown + ":" + trace, look.exception);
        case LogType::Log: break;
    }
    return Command(shown);
}

LogLook Console::Look() const {
    return {TruncateStringLength, ErrorColor, ExceptionColor, WarningColor, AssertColor};
}

void Console::HandleLog(const std::string& text, const std::string& trace, LogType type) {
    Queue(MakeLogLine(text, trace, type, Look()));
}

std::size_t Console::PendingCount() {
    std::lock_guard lock(pending->lock);
    return pending->commandsToRun.size();
}

// The built-in help and clear go as well, and only OnFirstFrame adds them.
void Console::ResetCommandsForTests() {
    ActionsNoArg.clear();
    ActionsWithArg.clear();
}

void Console::OnCreated() {
    Singleton<Console>::OnCreated();
    // Whichever thread runs this counts as the main one from here on.
    mainThreadId = std::this_thread::get_id();
    consoleDevMode = engine::KeyValueStore::Default().HasKey(persistentKey);
    // A console that is not the live instance adds no sink, which would queue each engine line
    // twice.
    if (!engine::Application::IsQuitting() && Instance() == this) {
        // The sink holds the queue and a copy of the look rather than this, so a log call on
        // another thread reads no console members. Colours or a length limit changed later do not
        // reach it.
        logSink = engine::Log::AddSink(
            [queue = pending, look = Look()](engine::LogLevel level, const std::string& text) {
                queue->Queue(MakeLogLine(text, {}, TypeOf(level), look));
            });
    }
    visible = false;
}

void Console::OnFirstFrame() {
    // Adding these again is harmless, as AddCmd refuses a name it already has.
    AddCmd("help", Action([] { Help(); }));
    AddCmd("clear", Action([] { Clear(); }));
}

void Console::OnFrame() {
    if (!visible) return;
    engine::Input& input = engine::Input::Main();
    if (input.GetKeyDown(SDLK_RETURN)) Send();
    // Just one line is remembered, so Up brings back the last one sent, however often it is
    // pressed.
    if (input.GetKeyDown(SDLK_UP)) commandInputField = lastInput;
    if (input.GetKeyDown(SDLK_DOWN)) commandInputField.clear();
    if (input.GetKeyDown(SDLK_TAB)) commandLineFocused = true;
}

// One line per frame spreads out a burst of logging: 60 queued lines take 60 frames to appear.
void Console::OnLateFrame() { ShowOldestPending(); }

void Console::OnDestroyed() {
    // The sink points at this console: it goes before the console does.
    Unsubscribe();
    Singleton<Console>::OnDestroyed();
}

void Console::OnApplicationQuit() { Unsubscribe(); }

// Runs on quit and again on destruction; zeroing the id makes the second call do nothing.
void Console::Unsubscribe() {
    if (logSink != 0) engine::Log::RemoveSink(logSink);
    logSink = 0;
}

// New lines enter at the front and ShowOldestPending takes from the back, so they appear in the
// order they were queued.
void Console::Pending::Queue(Command command) {
    std::lock_guard guard(lock);
    commandsToRun.push_front(std::move(command));
}

void Console::ShowOldestPending() {
    std::unique_lock lock(pending->lock);
    if (pending->commandsToRun.empty()) return;
    Command oldest = std::move(pending->commandsToRun.back());
    pending->commandsToRun.pop_back();
    // Released before the label is added, so logging threads wait only for the queue and not for
    // work on the list.
    lock.unlock();
    AddLabel(std::move(oldest));
}

// A limit below 1 counts as 1, so pop_front never meets an empty list.
void Console::AddLabel(Command command) {
    // Past the limit the oldest label is reused: it moves to the end with the new text.
    if (static_cast<int>(allCalledCmds.size()) >= std::max(1, MaxVisibleCommand)) allCalledCmds.pop_front();
    allCalledCmds.push_back(std::move(command));
}

}  // namespace CorvaneTools::Consoles
