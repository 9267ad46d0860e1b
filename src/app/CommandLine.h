#pragma once
// The program's options. Parse never exits: it reports an error text, main decides.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::int64_t frames = -1;  // -1: until quit (window) or the default headless length
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;  // empty: the default data folder
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;
    bool bot = false;  // play with the scripted player
    int levels = -1;   // -1: not given; with --bot, levels to play (default 1)
    float botSkill = 1.0f;  // 0..1
    bool botSkillGiven = false;
    bool verbose = false;  // a state line per second of play
    bool firingRange = false;  // the firing range instead of the game
    std::string screenshotPath;  // non-empty: draw offscreen and write this PNG
    std::int64_t screenshotFrame = 1;  // the frame (counting from 1) the screenshot shows
    bool screenshotFrameGiven = false;
    std::string ads = "fill";  // the simulated ad network's scenario: fill, nofill or flaky
    std::uint64_t adsSeed = 0;
    bool adsSeedGiven = false;  // else the run's seed
    std::string consent;  // the simulated consent window's answer: accept, refuse, never; empty: default
    bool console = false;  // developer mode for the run, the log console open
    bool overlay = false;  // developer mode for the run, the tuning overlay open
    bool fps = false;      // the frame-rate label
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
