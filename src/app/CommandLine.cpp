/*
 * Turns the argument list into an Options value or an error text. ParseCommandLine hands the list
 * to ParseArguments, which walks it once from left to right, stores each option as it is read and
 * returns at the first bad argument. Rules that involve two options are checked after the walk,
 * because options may come in any order. After an error the options hold only what was read up to
 * that point, so callers must look at the error first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/data/Escape.h"

namespace app {
namespace {

// Accepts the text only when the whole of it is one number: from_chars stops at the first foreign
// character, so "12x" leaves ptr short of last and fails. It also takes no leading space or plus
// sign, and no minus for an unsigned type. A value too large for T comes back as an error code
// instead of wrapping round.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920, while "1080x1920x2" fails because
// "1920x2" is not a number. Width and height are written only after both halves pass, so a refused
// text leaves the caller's defaults alone.
bool ParseScreen(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// Declared ahead because ParseCommandLine calls it before its definition further down.
ParseResult ParseArguments(const std::vector<std::string>& args);

}  // namespace

// The wrapper gives the many early returns of ParseArguments a single place where their error text
// is escaped. A new error path added there is covered without further work.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result = ParseArguments(args);
    // Values are echoed in the error: a newline or an escape sequence in one must not break the line.
    result.error = engine::EscapeControl(result.error);
    return result;
}

std::string UsageText() {
    return "usage: holdline [options]\n"
           "  --help            show this text\n"
           "  --headless        run without a window (also when no display is found)\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed of the random source (default: from the clock)\n"
           "  --data-dir D      folder for saves and logs\n"
           "  --screen WxH      size of the virtual screen in headless runs (default 1080x1920),\n"
           "                    and of the window when given\n"
           "  --screenshot F    draw without a display (SDL offscreen driver) and write frame N as PNG F\n"
           "  --at-frame N      the frame --screenshot writes, from 1 (default 1); the run ends there\n"
           "  --bot             play with the scripted player, one line per level, then a JSON summary\n"
           "  --levels N        levels the bot plays (default 1; needs --bot)\n"
           "  --bot-skill S     how well the bot aims and fires, 0 to 1 (default 1; needs --bot)\n"
           "  --verbose         a state line per second while a level is played (health, timer, kills, weapon)\n"
           "  --firing-range    a scripted volley of every projectile kind into a fixed crowd; prints\n"
           "                    kills and the health left (headless: then exits)\n"
           "  --ads SCENARIO    the simulated ad network: fill, nofill or flaky (default fill)\n"
           "  --ads-seed S      seed of the simulated ad network (default: the run's seed)\n"
           "  --consent ANSWER  how the simulated consent window is answered: accept, refuse or never\n"
           "                    (default: accept headless, the window's buttons otherwise)\n"
           "  --console         developer mode for this run, with the log console open\n"
           "  --overlay         developer mode for this run, with the tuning overlay open (F1 toggles it)\n"
           "  --fps             the frame-rate label\n";
}

namespace {

ParseResult ParseArguments(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following argument as the option's value and moves i onto it, so the loop does
        // not read it again as an option. The value is taken as it stands, even if it begins with
        // dashes. When nothing follows, the error is already set and the caller only has to
        // return.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return result;
            // Zero is a valid count. Negative counts are refused because -1 in Options means that
            // --frames was not given.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                result.error = "--frames: '" + v + "' is not a count of frames";
                return result;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return result;
            if (!ParseNumber(v, o.seed)) {
                result.error = "--seed: '" + v + "' is not an unsigned integer";
                return result;
            }
            // Zero is a valid seed, so the number alone cannot tell whether one was given.
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--data-dir: the folder name is empty";
                return result;
            }
            o.dataDir = v;
        } else if (arg == "--screen") {
            if (!value(v)) return result;
            if (!ParseScreen(v, o.screenWidth, o.screenHeight)) {
                result.error = "--screen: '" + v + "' is not WIDTHxHEIGHT";
                return result;
            }
            o.screenGiven = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--firing-range") {
            o.firingRange = true;
        } else if (arg == "--bot-skill") {
            if (!value(v)) return result;
            char* end = nullptr;
            const float skill = std::strtof(v.c_str(), &end);
            // strtof reports no failure for text it cannot read; it returns 0 and leaves end at
            // the start, so end must be compared with the end of the text. An empty text would
            // pass that comparison, hence its own test. The range is written as a negated
            // condition so that "nan", which fails every comparison, is refused too.
            if (v.empty() || end != v.c_str() + v.size() || !(skill >= 0.0f && skill <= 1.0f)) {
                result.error = "--bot-skill: '" + v + "' is not a skill from 0 to 1";
                return result;
            }
            o.botSkill = skill;
            o.botSkillGiven = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--console") {
            o.console = true;
        } else if (arg == "--overlay") {
            o.overlay = true;
        } else if (arg == "--fps") {
            o.fps = true;
        } else if (arg == "--levels") {
            if (!value(v)) return result;
            if (!ParseNumber(v, o.levels) || o.levels < 1 || o.levels > 100000) {
                result.error = "--levels: '" + v + "' is not a count of levels (1 to 100000)";
                return result;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--screenshot: the file name is empty";
                return result;
            }
            o.screenshotPath = v;
        } else if (arg == "--at-frame") {
            if (!value(v)) return result;
            if (!ParseNumber(v, o.screenshotFrame) || o.screenshotFrame < 1) {
                result.error = "--at-frame: '" + v + "' is not a frame number (1 or more)";
                return result;
            }
            o.screenshotFrameGiven = true;
        } else if (arg == "--ads") {
            if (!value(v)) return result;
            if (v != "fill" && v != "nofill" && v != "flaky") {
                result.error = "--ads: '" + v + "' is not fill, nofill or flaky";
                return result;
            }
            o.ads = v;
        } else if (arg == "--ads-seed") {
            if (!value(v)) return result;
            if (!ParseNumber(v, o.adsSeed)) {
                result.error = "--ads-seed: '" + v + "' is not an unsigned integer";
                return result;
            }
            o.adsSeedGiven = true;
        } else if (arg == "--consent") {
            if (!value(v)) return result;
            // The spelling has to be settled here: RunProgram tests for "refuse" and "never" and
            // treats anything else as accept.
            if (v != "accept" && v != "refuse" && v != "never") {
                result.error = "--consent: '" + v + "' is not accept, refuse or never";
                return result;
            }
            o.consent = v;
        } else {
            result.error = "unknown option '" + arg + "' (try --help)";
            return result;
        }
    }
    // From here on the whole list has been read, so these rules hold whichever of the two options
    // came first.
    if (o.firingRange && o.bot) {
        result.error = "--firing-range and --bot cannot run together";
        return result;
    }
    if (o.botSkillGiven && !o.bot) {
        result.error = "--bot-skill needs --bot";
        return result;
    }
    // The default is -1 and the parser takes nothing below 1, so a positive number means that
    // --levels was given.
    if (o.levels > 0 && !o.bot) {
        result.error = "--levels needs --bot";
        return result;
    }
    if (o.bot && o.levels < 0) o.levels = 1;
    // Frames count from 1, so --frames 10 allows --at-frame 10 but not 11. The second test also
    // applies to the default frame 1, which makes --screenshot with --frames 0 an error.
    if (o.screenshotFrameGiven && o.screenshotPath.empty()) {
        result.error = "--at-frame needs --screenshot FILE";
    } else if (!o.screenshotPath.empty() && o.frames >= 0 && o.frames < o.screenshotFrame) {
        result.error = "--at-frame " + std::to_string(o.screenshotFrame) + " is beyond --frames " +
                       std::to_string(o.frames);
    }
    return result;
}

}  // namespace
}  // namespace app
