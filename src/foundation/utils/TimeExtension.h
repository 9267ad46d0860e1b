#pragma once
// Durations as hours, minutes and seconds, and a small frame timer.
#include <string>
#include <string_view>

namespace Tinkerkit {

class TimeExtension {
public:
    struct HMS_Time {
        int h = 0;
        int m = 0;
        float s = 0.0f;

        // "05", "02 : 05", "01 : 02 : 05"; see the .cpp for which parts show.
        std::string ToCustomString(bool showH, bool showM, bool showS) const;
        std::string ToCustomStringWithoutSpaces(bool showH, bool showM, bool showS) const;
        // Formats with a date-time pattern: H HH h hh m mm s ss f ff fff F FF FFF t tt,
        // 'quoted' or "quoted" literals and \ escapes; any other character stands as it is.
        std::string ToCustomString(std::string_view format) const;
    };

    static HMS_Time SecondToHMS(float seconds);
    static float HMSToSecond(const HMS_Time& hms);
};

enum class TimerType { Up = 0, Down = 1 };

class Timer {
public:
    Timer(TimerType type, float startTime, bool play);

    void UpdateTime(float scaledDeltaTime);  // the owner calls it every frame
    void ResetTimer() { CurrentTime = StartTime; }
    void Pause() { isLaunched = false; }
    void Play() { isLaunched = true; }

    TimerType Type = TimerType::Up;
    float StartTime = 0.0f;
    float CurrentTime = 0.0f;
    bool isLaunched = false;
};

}  // namespace Tinkerkit
