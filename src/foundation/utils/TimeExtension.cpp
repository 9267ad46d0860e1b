/*
 * Converts seconds to hours, minutes and seconds and back, writes them as text, and advances a
 * simple timer. The flag-based text picks which parts to show, while the pattern-based one first
 * joins the fields into a millisecond total and splits that again. Padding and float text for the
 * flag-based form come from the string helpers.
 */
#include "foundation/utils/TimeExtension.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "foundation/utils/StringExtension.h"

namespace Tinkerkit {

TimeExtension::HMS_Time TimeExtension::SecondToHMS(float seconds) {
    // Outside the int range (or not a number) the conversion below would be undefined.
    if (!(std::fabs(seconds) < 2.0e9f)) {
        engine::Log::Warning("SecondToHMS: " + detail::DefaultFloatText(seconds) + " seconds cannot be shown, using 0");
        return {};
    }
    // 3725.5 gives whole 3725, so h is 1, m is 62 - 60 = 2 and s is 0.5 + 5 = 5.5. The fraction is
    // split off and added back to the seconds, so it survives the integer steps.
    int whole = static_cast<int>(std::floor(seconds));
    HMS_Time t;
    t.h = whole / 3600;
    t.m = whole / 60 - 60 * t.h;
    t.s = seconds - static_cast<float>(whole) + static_cast<float>(whole % 60);
    return t;
}

float TimeExtension::HMSToSecond(const HMS_Time& hms) {
    return static_cast<float>((hms.h * 60 + hms.m) * 60) + hms.s;
}

std::string TimeExtension::HMS_Time::ToCustomString(bool showH, bool showM, bool showS) const {
    std::string hours = (h != 0 || showH) ? detail::PaddedInteger(h, 2) : "";
    // Minutes show whenever hours do: "01 : 00 : 05", never "01 :  : 05".
    bool minutesShown = m != 0 || !hours.empty() || (h == 0 && showM);
    std::string minutes = minutesShown ? detail::PaddedInteger(m, 2) : "";
    // showS does not hide the seconds, it only chooses their form: 7.25 reads "07" with it and
    // "7.25" without.
    std::string secondsText = showS ? detail::PaddedInteger(s, 2) : detail::DefaultFloatText(s);
    if (hours.empty() && minutes.empty()) return secondsText;
    if (hours.empty()) return minutes + " : " + secondsText;
    return hours + " : " + minutes + " : " + secondsText;
}

std::string TimeExtension::HMS_Time::ToCustomStringWithoutSpaces(bool showH, bool showM, bool showS) const {
    std::string text = ToCustomString(showH, showM, showS);
    std::string out;
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// Working from one total lets overflowing fields carry: 0 h 90 m prints as 1 h 30 m, and 59.9996 s
// rounds up to a full minute instead of showing 60 seconds.
std::string TimeExtension::HMS_Time::ToCustomString(std::string_view format) const {
    // The fields are taken as a time of day directly, to the millisecond, the way
    // "hh:mm:ss,fff" would read them back, without going through any culture.
    long long totalMs = std::llround((static_cast<double>(h) * 3600.0 + m * 60.0) * 1000.0 + static_cast<double>(s) * 1000.0);
    if (totalMs < 0) {
        engine::Log::Warning("HMS_Time.ToCustomString: negative time " + std::to_string(totalMs) + " ms shown as 0");
        totalMs = 0;
    }
    // Hours are not wrapped at a day, so H prints 25 for 25 hours, while h prints 1 and t still
    // follows the hour within the day.
    long long hours = totalMs / 3600000;
    int minutes = static_cast<int>(totalMs / 60000 % 60);
    int secs = static_cast<int>(totalMs / 1000 % 60);
    int ms = static_cast<int>(totalMs % 1000);
    auto pad = [](long long v, int digits) {
        std::string t = std::to_string(v);
        if (static_cast<int>(t.size()) < digits) t.insert(0, static_cast<std::size_t>(digits) - t.size(), '0');
        return t;
    };
    // Hours 0 and 12 both read 12 on a twelve-hour clock.
    long long hour12 = hours % 12 == 0 ? 12 : hours % 12;

    std::string out;
    // The loop header has no increment: each case must move i past what it consumed, or the loop
    // would never end. Letters are taken at most two at a time (three for fractions), so "HHH" is
    // read as "HH" and then "H".
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'H': out += pad(hours, run >= 2 ? 2 : 1); i += std::min<std::size_t>(run, 2); continue;
            case 'h': out += pad(hour12, run >= 2 ? 2 : 1); i += std::min<std::size_t>(run, 2); continue;
            case 'm': out += pad(minutes, run >= 2 ? 2 : 1); i += std::min<std::size_t>(run, 2); continue;
            case 's': out += pad(secs, run >= 2 ? 2 : 1); i += std::min<std::size_t>(run, 2); continue;
            case 't': {
                std::string designator = hours % 24 < 12 ? "AM" : "PM";
                out += run >= 2 ? designator : designator.substr(0, 1);
                i += std::min<std::size_t>(run, 2);
                continue;
            }
            case 'f':
            case 'F': {
                std::size_t n = std::min<std::size_t>(run, 3);
                // Padding to three digits first keeps the places right: 50 ms is "050", so "ff"
                // gives "05". Digits are cut, not rounded, and F then drops trailing zeros, so a
                // single F gives nothing here.
                std::string digits = pad(ms, 3).substr(0, n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                }
                out += digits;
                i += n;
                continue;
            }
            case '\'':
            case '"': {
                std::size_t end = format.find(c, i + 1);
                // An unclosed quote takes the rest of the pattern as literal text; i then passes
                // the end and the loop stops.
                if (end == std::string_view::npos) end = format.size();
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                // A backslash at the very end has nothing to escape and adds nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                out += c;
                ++i;
                continue;
        }
    }
    return out;
}

Timer::Timer(TimerType type, float startTime, bool play)
    : Type(type), StartTime(startTime), CurrentTime(startTime), isLaunched(play) {}

// The time is not clamped, so a Down timer runs on below zero and the owner decides when it has
// finished. While paused the value is kept, and Play continues from it.
void Timer::UpdateTime(float scaledDeltaTime) {
    if (!isLaunched) return;
    CurrentTime += Type == TimerType::Up ? scaledDeltaTime : -scaledDeltaTime;
}

}  // namespace Tinkerkit
