#pragma once
// Where real time comes from. The window uses the steady clock; tests and headless
// runs use a manual clock, which by default moves one fixed step per frame so real
// time and frame time agree.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() = 0;
    // Called by the frame loop at the end of every frame with the fixed step.
    virtual void FrameEnded(double frameStep) { (void)frameStep; }
};

class SteadyClock final : public Clock {
public:
    double NowSeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double NowSeconds() override { return now; }
    void FrameEnded(double frameStep) override { now += advancePerFrame < 0 ? frameStep : advancePerFrame; }

    void Advance(double seconds) { now += seconds; }
    void Set(double seconds) { now = seconds; }
    // Seconds added at the end of each frame; negative (the default) means the frame step.
    void SetAdvancePerFrame(double seconds) { advancePerFrame = seconds; }

private:
    double now = 0.0;
    double advancePerFrame = -1.0;
};

}  // namespace engine
