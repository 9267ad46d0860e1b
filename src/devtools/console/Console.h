#pragma once
// The in-game log console: the log of every thread as coloured lines, typed commands and a
// button per parameterless command. Lines arrive under a lock from any thread and are shown
// one per frame on the main thread, oldest first; at most MaxVisibleCommand are kept.
// The panel itself is drawn by the developer interface (ConsolePanel); everything here runs
// headless so tests and the bot can drive it.
#include <deque>
#include <functional>
#include <memory>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec4.hpp>

#include "foundation/core/singletons/Singleton.h"

namespace CorvaneTools::Consoles {

// One console line. Time is the unscaled game time when made on the main thread, else 0.
struct Command {
    double Time = 0.0;
    std::string Text;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};

    explicit Command(std::string text);
    Command(std::string text, glm::vec4 color);
};

enum class LogType { Error, Assert, Warning, Log, Exception };

// How log messages are written as lines: the console's settings, copied where a line is
// made off the main thread.
struct LogLook {
    int truncateLength = 5000;
    glm::vec4 error{1.0f, 0.5f, 0.0f, 1.0f};
    glm::vec4 exception{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 warning{1.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 assertion{0.0f, 0.0f, 1.0f, 1.0f};
};
Command MakeLogLine(const std::string& text, const std::string& trace, LogType type, const LogLook& look);

class Console : public Core::DesignPatterns::Singleton<Console> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Consoles.Console";
    static constexpr const char* kNotFound = "> Cmd Not Found !!!";
    static constexpr glm::vec4 kNotFoundColor{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr glm::vec4 kHelpColor{0.0f, 1.0f, 0.0f, 1.0f};

    using Action = std::function<void()>;
    using ArgAction = std::function<void(const std::string&)>;

    std::string ShowOnConsolePrefix = "> ";
    int MaxVisibleCommand = 200;
    int TruncateStringLength = 5000;
    glm::vec4 ErrorColor{1.0f, 0.5f, 0.0f, 1.0f};
    glm::vec4 ExceptionColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 WarningColor{1.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 AssertColor{0.0f, 0.0f, 1.0f, 1.0f};
    int numberOfClickToOpen = 5;
    float clickTimeBuffer = 1.0f;
    std::string persistentKey = "ConsoleDevMode";

    // The command line's text and whether it has the keyboard focus.
    std::string commandInputField;
    bool commandLineFocused = false;
    std::string lastInput;

    bool IsVisible() const { return visible; }
    static bool IsMainThread();
    static void Show();
    static void Hide();

    // The on-screen show button: opens the console in developer mode, else counts a burst
    // of rapid taps that unlocks developer mode (persisted under persistentKey).
    void ButtonShowConsole();
    bool DeveloperMode() const { return consoleDevMode; }
    // Developer mode for this run only (a command-line switch); nothing is stored.
    void EnterDeveloperModeForRun() { consoleDevMode = true; }

    // A name (lower-cased) registered twice keeps its first action: the second answers false.
    static bool AddCmd(const std::string& cmd, Action action);
    static bool AddCmd(const std::string& cmd, ArgAction action);
    // With an argument the argument table, else the parameterless one; false when none matched.
    static bool RunCmd(const std::string& key, const std::optional<std::string>& arg);
    // The parameterless commands in registration order: one button each.
    static std::vector<std::string> ButtonNames();
    static bool PressButton(const std::string& name);

    // Sends the command line when it is not empty, keeping the focus on it.
    void Send();
    static void Send(const std::string& cmd);

    // Queues a line (white by default); nothing without a console or with an empty text.
    static void Log(const std::string& message);
    static void Log(const std::string& message, glm::vec4 color);
    static void Help();
    static void Clear();
    void ShowPhoneState() {}

    // A log message from any thread, formatted by its type and queued.
    void HandleLog(const std::string& text, const std::string& trace, LogType type);

    // The lines on screen, oldest first.
    const std::deque<Command>& Lines() const { return allCalledCmds; }
    std::size_t PendingCount();

    // Empties the command tables (they outlive every console, as statics do).
    static void ResetCommandsForTests();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void OnApplicationQuit() override;

private:
    // The queue lives apart from the console: a message logged on another thread while the
    // console goes still finds it.
    struct Pending {
        std::mutex lock;
        std::deque<Command> commandsToRun;  // newest at the front
        void Queue(Command command);
    };
    LogLook Look() const;
    void Queue(Command command) { pending->Queue(std::move(command)); }
    void ShowOldestPending();
    void AddLabel(Command command);
    void Unsubscribe();

    bool visible = false;
    bool consoleDevMode = false;
    int numberOfClick = 0;
    double lastClick = -std::numeric_limits<double>::infinity();
    int logSink = 0;

    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    std::deque<Command> allCalledCmds;

    static inline std::thread::id mainThreadId;
    static inline std::vector<std::pair<std::string, Action>> ActionsNoArg;
    static inline std::vector<std::pair<std::string, ArgAction>> ActionsWithArg;
};

// The typed line split into its lower-cased key and, when there are at least two words,
// the remaining words joined with single spaces.
struct ParsedCommand {
    std::string key;
    std::optional<std::string> argument;
};
ParsedCommand ParseCommandLine(const std::string& line);

// A whole number that fills the text (blanks around allowed); none otherwise.
std::optional<int> ParseWholeNumber(const std::string& text);

}  // namespace CorvaneTools::Consoles
