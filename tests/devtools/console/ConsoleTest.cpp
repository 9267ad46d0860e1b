/*
 * Exercises the developer console from typed text to stored lines: parsing, command lookup, the
 * line queue, keyboard handling, the tap unlock and the game's own commands. Logged text waits in
 * a queue and one line appears per frame, so tests run frames before reading lines, whereas a sent
 * command acts at once. The command table is static and outlives a console object, which is why
 * the fixture resets it around each test. Saved files and keys go to a temporary folder.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devtools/console/Console.h"
#include "devtools/console/ConsoleCmd.h"
#include "engine/EngineModules.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "flow/state/GameState.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneTools::Consoles::Command;
using CorvaneTools::Consoles::Console;
using CorvaneTools::Consoles::ConsoleCmd;
using CorvaneTools::Consoles::LogLook;
using CorvaneTools::Consoles::LogType;
using engine::FrameLoop;
using engine::SceneObject;

// Built once per process, with the process id in the name so that test programs running side by
// side do not delete each other's files.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("holdline-console-" + std::to_string(::getpid()));
    return folder;
}

class ConsoleTest : public testsupport::EngineTest {
protected:
    // Stored keys are deleted because developer mode is remembered there. The commands are reset
    // before the console exists: a name left from an earlier test would make the console's own
    // registration be refused.
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::remove_all(DataFolder());
        engine::DataFolder::SetOverride(DataFolder());
        engine::KeyValueStore::Default().DeleteAll();
        Console::ResetCommandsForTests();
        console = &SceneObject::Create("Console").AddComponent<Console>();
        FrameLoop::RunFrame();  // the console's first frame registers its own commands
    }
    // The engine is torn down before the folder goes, so nothing in the scene still needs the
    // files.
    void TearDown() override {
        EngineTest::TearDown();
        Console::ResetCommandsForTests();
        std::filesystem::remove_all(DataFolder());
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Command& line : console->Lines()) texts.push_back(line.Text);
        return texts;
    }

    engine::ScopedLogCapture quiet;
    Console* console = nullptr;
};

TEST_F(ConsoleTest, QueuedLinesAppearOnePerFrameAndTheOldestLabelsAreReused) {
    // Drops whatever setup has put in the console, so that the first line shown is the test's own.
    Console::Clear();
    for (int i = 0; i < 250; ++i) Console::Log("line " + std::to_string(i));
    FrameLoop::RunFrame();
    ASSERT_EQ(console->Lines().size(), 1u);
    EXPECT_EQ(console->Lines().front().Text, "line 0");
    RunFrames(260);
    ASSERT_EQ(console->Lines().size(), 200u);
    EXPECT_EQ(console->Lines().front().Text, "line 50");
    EXPECT_EQ(console->Lines().back().Text, "line 249");
    EXPECT_EQ(console->PendingCount(), 0u);
}

TEST_F(ConsoleTest, WorkerThreadMessagesKeepTheirOrderPerThread) {
    // The three threads make 300 lines, more than the usual 200, and the oldest would be lost
    // before they could be checked.
    console->MaxVisibleCommand = 1000;
    Console::Clear();
    constexpr int kThreads = 3, kEach = 100;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) engine::Log::Info("w" + std::to_string(t) + " " + std::to_string(i));
        });
    for (std::thread& worker : workers) worker.join();
    // One frame for each line, with five to spare for other messages in the queue.
    RunFrames(kThreads * kEach + 5);
    std::map<int, int> next;
    int seen = 0;
    for (const Command& line : console->Lines()) {
        if (line.Text.size() < 2 || line.Text[0] != 'w') continue;
        // For "w1 42" the thread is the digit at position 1 and the number starts at position 3.
        // This works for up to ten threads.
        const int thread = line.Text[1] - '0';
        // A missing map entry starts at 0, so each thread must count 0, 1, 2 and so on without a
        // gap. The order between threads is left open.
        EXPECT_EQ(std::stoi(line.Text.substr(3)), next[thread]) << line.Text;
        ++next[thread];
        ++seen;
        EXPECT_EQ(line.Time, 0.0) << "made off the main thread";
    }
    EXPECT_EQ(seen, kThreads * kEach);
}

TEST_F(ConsoleTest, LogLinesByType) {
    const LogLook look;
    struct Case {
        LogType type;
        const char* text;
        glm::vec4 color;
    };
    // Only an exception carries the stack text, after a colon. A plain log line has no prefix and
    // is white.
    const Case cases[] = {
        {LogType::Error, "Error: boom", look.error},
        {LogType::Assert, "Assert: boom", look.assertion},
        {LogType::Warning, "Warning: boom", look.warning},
        {LogType::Exception, "Exception: boom:at here", look.exception},
        {LogType::Log, "boom", glm::vec4(1.0f)},
    };
    for (const Case& c : cases) {
        const Command line = CorvaneTools::Consoles::MakeLogLine("boom", "at here", c.type, look);
        EXPECT_EQ(line.Text, c.text);
        EXPECT_EQ(line.Color, c.color) << c.text;
    }
    // The first 5000 of the 6000 characters are kept and the marker is added after them, so the
    // stored line is slightly longer than the limit.
    const Command longLine = CorvaneTools::Consoles::MakeLogLine(std::string(6000, 'x'), "", LogType::Log, look);
    EXPECT_EQ(longLine.Text, std::string(5000, 'x') + "\n ---------- TRUNCATED ---------- (text > 5000)");
}

TEST(ConsoleParse, TypedLines) {
    struct Case {
        const char* line;
        const char* key;
        std::optional<std::string> argument;
    };
    // The key is lower-cased and runs of spaces inside the argument shrink to one. No argument is
    // reported as nullopt, not as an empty string, and a blank line gives an empty key.
    const Case cases[] = {
        {"LEVEL 5", "level", "5"},
        {"level", "level", std::nullopt},
        {"  Say   hello   world ", "say", "hello world"},
        {"", "", std::nullopt},
        {"   ", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = CorvaneTools::Consoles::ParseCommandLine(c.line);
        EXPECT_EQ(parsed.key, c.key) << c.line;
        EXPECT_EQ(parsed.argument, c.argument) << c.line;
    }
    // A sign and outer spaces are accepted, but the rest must be digits that fit an int: "5x" and
    // "1.5" fail as a whole instead of giving 5 or 1, and 99999999999 is too large.
    const std::pair<const char*, std::optional<int>> numbers[] = {
        {"5", 5}, {" 7 ", 7}, {"+3", 3}, {"-2", -2}, {"abc", std::nullopt}, {"5x", std::nullopt},
        {"", std::nullopt}, {"1.5", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(CorvaneTools::Consoles::ParseWholeNumber(text), expected) << text;
}

TEST_F(ConsoleTest, SendRunsTheCommandByItsLowerCaseNameOrSaysNotFound) {
    std::vector<std::string> arguments;
    // This action needs an argument, so "LEVEL 5" runs it with "5", while a bare "level" is
    // answered as not found. Both lines are echoed as typed.
    ASSERT_TRUE(Console::AddCmd("Level", Console::ArgAction([&](const std::string& a) { arguments.push_back(a); })));
    Console::Clear();
    Console::Send("LEVEL 5");
    Console::Send("level");
    RunFrames(5);
    EXPECT_EQ(arguments, std::vector<std::string>{"5"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"< LEVEL 5", "< level", Console::kNotFound}));
    EXPECT_EQ(console->Lines().back().Color, Console::kNotFoundColor);
    EXPECT_EQ(console->lastInput, "level");
}

TEST_F(ConsoleTest, SecondRegistrationIsRefusedAndKeepsTheFirstAction) {
    int first = 0, second = 0;
    EXPECT_TRUE(Console::AddCmd("ping", Console::Action([&] { ++first; })));
    // Names are compared without regard to case, so "PING" clashes with "ping" and the call
    // returns false.
    EXPECT_FALSE(Console::AddCmd("PING", Console::Action([&] { ++second; })));
    EXPECT_TRUE(Console::PressButton("ping"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // "clear" came from the console itself: the help lists every name once, in order.
    EXPECT_EQ(Console::ButtonNames(), (std::vector<std::string>{"help", "clear", "ping"}));
    Console::Clear();
    Console::Help();
    // Help queues a line for each of the three names, so it needs at least three frames.
    RunFrames(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"help", "clear", "ping"}));
    EXPECT_EQ(console->Lines().front().Color, Console::kHelpColor);
}

TEST_F(ConsoleTest, CommandLineKeysWhileShown) {
    engine::InstallEngineModules({});  // the keyboard reaches the frame
    Console::Show();
    int runs = 0;
    Console::AddCmd("go", Console::Action([&] { ++runs; }));
    console->commandInputField = "go";
    // Return runs the typed line and empties the field. Each key is released before the next one
    // is pressed, so every frame sees one new press.
    engine::Input::Main().QueueKey(SDLK_RETURN, true);
    FrameLoop::RunFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(console->commandInputField.empty());
    engine::Input::Main().QueueKey(SDLK_RETURN, false);
    engine::Input::Main().QueueKey(SDLK_UP, true);
    // Up brings back the last command, and Down from there returns to an empty field.
    FrameLoop::RunFrame();
    EXPECT_EQ(console->commandInputField, "go");
    engine::Input::Main().QueueKey(SDLK_UP, false);
    engine::Input::Main().QueueKey(SDLK_DOWN, true);
    FrameLoop::RunFrame();
    EXPECT_TRUE(console->commandInputField.empty());
}

TEST_F(ConsoleTest, RapidTapsUnlockDeveloperModeAndSlowOnesNever) {
    // Ten slow taps are far more than the three needed, which shows that the pause between taps
    // resets the count.
    console->numberOfClickToOpen = 3;
    for (int tap = 0; tap < 10; ++tap) {
        console->ButtonShowConsole();
        RunFrames(70);  // more than a second of game time between taps
    }
    EXPECT_FALSE(console->DeveloperMode());
    EXPECT_FALSE(engine::KeyValueStore::Default().HasKey("ConsoleDevMode"));

    // Ten frames between taps is quick enough to unlock. Unlocking stores the key but leaves the
    // console hidden; the next tap shows it.
    for (int tap = 0; tap < 4; ++tap) {
        console->ButtonShowConsole();
        RunFrames(10);
    }
    EXPECT_TRUE(console->DeveloperMode());
    EXPECT_FALSE(console->IsVisible());
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("ConsoleDevMode"), "ConsoleDevMode");
    console->ButtonShowConsole();
    EXPECT_TRUE(console->IsVisible());
}

TEST_F(ConsoleTest, GoneConsoleNoLongerTakesMessages) {
    // The frame completes the destruction before the worker logs, so the warning arrives with no
    // console left to take it.
    engine::Destroy(console->Host());
    FrameLoop::RunFrame();
    std::thread worker([] { engine::Log::Warning("after the console"); });
    worker.join();
    FrameLoop::RunFrame();
    EXPECT_EQ(engine::FindFirst<Console>({.includeInactive = true}), nullptr);
}

TEST_F(ConsoleTest, GameCommandsJumpToALevelAndDeleteTheProfile) {
    GameState state;
    state.playerSave->LastWorld = 2;
    state.SaveAll();
    SceneObject::Create("Commands").AddComponent<ConsoleCmd>().gameState = &state;
    FrameLoop::RunFrame();
    struct Case {
        const char* line;
        int levelIndex;
    };
    // A number below 1 lands on the first level rather than a negative index.
    const Case cases[] = {{"level 5", 4}, {"LEVEL 1", 0}, {"level 0", 0}, {"level -3", 0}};
    for (const Case& c : cases) {
        // Put back to 7 before each command, so a command that wrote nothing would be noticed. No
        // frame is needed before the checks.
        state.playerSave->LevelToLoad = 7;
        Console::Send(c.line);
        EXPECT_EQ(state.playerSave->LevelToLoad, c.levelIndex) << c.line;
        EXPECT_EQ(state.playerSave->LastLevel, c.levelIndex) << c.line;
        EXPECT_EQ(state.playerSave->WorldToLoad, 2) << c.line;
    }
    state.playerSave->LevelToLoad = 7;
    Console::Clear();
    // Text that is not a number changes nothing and prints a message; the frames let the queue
    // bring it into view.
    Console::Send("level five");
    RunFrames(40);
    EXPECT_EQ(state.playerSave->LevelToLoad, 7);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "> level: not a whole number: five"), texts.end());

    // Whoever registered "clear" first keeps it; here the console did.
    Console::ResetCommandsForTests();
    // With the table emptied and the console's first frame long past, this component gets the name
    // "clear", and its version deletes the save file.
    SceneObject::Create("Commands").AddComponent<ConsoleCmd>().gameState = &state;
    FrameLoop::RunFrame();
    // The file must exist beforehand, or its absence after the command would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(state.playerSave->saveFileConfig->GetFilePath()));
    Console::Send("clear");
    EXPECT_FALSE(std::filesystem::exists(state.playerSave->saveFileConfig->GetFilePath()));
}

}  // namespace
