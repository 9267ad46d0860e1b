#pragma once
// Named easing functions. The names are the ones authored in data ("Linear", "OutQuad", "OutBack", ...);
// the functions themselves come from tweeny.
#include <string>
#include <string_view>

namespace engine {

enum class Ease {
    Unset = 0,  // the tween manager's default (OutQuad)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in 0..1: exactly 0 at t <= 0 and exactly 1 at t >= 1 (tweeny's exponential
// forms miss both ends by about 0.001). Unset evaluates as OutQuad.
float EaseEvaluate(Ease ease, float t);

const char* EaseName(Ease ease);
// Unknown names log a warning and give `fallback`.
Ease EaseFromName(std::string_view name, Ease fallback = Ease::Linear);
// Same, without a log line; false when the name is unknown.
bool TryEaseFromName(std::string_view name, Ease& out);

}  // namespace engine
