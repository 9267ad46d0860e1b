// Cold start of the headless program to its first game-scene frame: the warm-up scene, the
// consent gate, the background load, the game starter (profile and world run loaded and
// written). Each iteration starts the real program as a new process; the first game-scene
// frame is frame 5, so the run stops there (its shutdown is included in the wall time).
// Counter "inProcessMs": the program's own measure, from RunProgram's start to the end of
// that frame, read from its log.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path ProgramPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "holdline";
}

// Runs the program over dataDir; false when it could not start or failed.
bool RunProgram(const std::filesystem::path& dataDir) {
    std::string program = ProgramPath().string();
    std::string data = dataDir.string();
    std::vector<std::string> args = {program,  "--headless", "--frames",   "5",
                                     "--seed", "1",          "--data-dir", data};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The last "Boot: first game-scene frame N done X ms after start" of the log, or -1.
double InProcessMilliseconds(const std::filesystem::path& dataDir) {
    std::ifstream log(dataDir / "holdline.log");
    std::string line;
    double last = -1.0;
    const std::string marker = "done ";
    while (std::getline(log, line)) {
        if (line.find("Boot: first game-scene frame") == std::string::npos) continue;
        std::size_t at = line.find(marker);
        if (at != std::string::npos) last = std::atof(line.c_str() + at + marker.size());
    }
    return last;
}

std::filesystem::path NewFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "holdline-boot-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// A first launch every time: empty data folder, consent window, new profile.
void BM_ColdStartFirstLaunch(benchmark::State& state) {
    double inProcess = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::path folder = NewFolder();
        state.ResumeTiming();
        if (!RunProgram(folder)) state.SkipWithError("holdline failed");
        state.PauseTiming();
        inProcess += InProcessMilliseconds(folder);
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["inProcessMs"] = benchmark::Counter(inProcess, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartFirstLaunch)->Unit(benchmark::kMillisecond)->UseRealTime();

// A returning player: the profile and the world run are read.
void BM_ColdStartReturning(benchmark::State& state) {
    std::filesystem::path folder = NewFolder();
    if (!RunProgram(folder)) state.SkipWithError("holdline failed");
    for (auto _ : state)
        if (!RunProgram(folder)) state.SkipWithError("holdline failed");
    state.counters["inProcessMs"] = InProcessMilliseconds(folder);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartReturning)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
