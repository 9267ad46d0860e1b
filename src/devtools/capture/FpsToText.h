#pragma once
// The frame-rate label: the rate of real frames (the simulation step is fixed, so game time
// says nothing about speed), averaged over a ring of samples, coloured by thresholds and
// written to its text once every UpdateTextEvery + 2 frames. With ZeroAllocOnly the text
// comes from 300 preformatted strings, so showing a rate allocates nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Performance {

class FpsToText : public engine::Component {
public:
    static constexpr int kMapSize = 300;

    bool GroupSampling = true;
    int SampleSize = 20;
    engine::Ref<engine::Text> TargetText;
    int UpdateTextEvery = 1;
    bool Smoothed = true;
    bool ForceIntResult = true;
    bool ZeroAllocOnly = false;
    bool UseSystemTick = false;
    bool UseColors = true;
    glm::vec4 Good{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 Okay{1.0f, 0.92f, 0.016f, 1.0f};
    glm::vec4 Bad{1.0f, 0.0f, 0.0f, 1.0f};
    float OkayBelow = 60.0f;
    float BadBelow = 30.0f;

    std::vector<float> FpsSamples;
    int SampleIndex = 0;
    int TextUpdateIndex = 0;

    float Framerate() const { return _fps; }
    const std::string& ShownText() const { return shown; }
    const glm::vec4& ShownColor() const { return color; }

    // The preformatted texts: "0" to "298", then "299+".
    static const std::array<std::string, kMapSize>& FpsStringMap();

    // One frame: frameSeconds is the real time it took, nowMs the system tick in milliseconds.
    // The frame callback calls it; tests and the bench drive it directly.
    void Step(float frameSeconds, std::int64_t nowMs);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float Sample(float frameSeconds, std::int64_t nowMs);
    void Show();

    float _fps = 0.0f;
    float smoothedSeconds = 0.0f;
    std::int64_t _sysLastSysTick = 0;
    int _sysLastFrameRate = 0;
    int _sysFrameRate = 0;
    std::string _localfps;
    std::string shown;
    glm::vec4 color{1.0f};
    double lastRealTime = -1.0;
};

}  // namespace Performance
