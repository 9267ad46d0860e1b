/*
 * Maps Ease values to tweeny functions and to authored names through one table, indexed by the
 * enum value. EaseEvaluate and EaseName index it directly after a range check, while
 * TryEaseFromName searches it by name and EaseFromName adds a logged fallback on top. The table is
 * constant, so nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <cstdint>  // tweeny's headers use uint32_t without including it
#include <tweeny/easing.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

using EaseFn = float (*)(float, float, float);
namespace te = tweeny;

// Rows must stand in the order of the Ease enumerators. If a row is missing, the array still
// compiles, but the later rows shift and the last one is left with a null name and function.
struct EaseEntry {
    const char* name;
    EaseFn fn;
};

// Indexed by Ease.
const EaseEntry kEases[kEaseCount] = {
    {"Unset", &te::easing::quadraticOutEasing::run<float>},
    {"Linear", &te::easing::linearEasing::run<float>},
    {"InSine", &te::easing::sinusoidalInEasing::run<float>},
    {"OutSine", &te::easing::sinusoidalOutEasing::run<float>},
    {"InOutSine", &te::easing::sinusoidalInOutEasing::run<float>},
    {"InQuad", &te::easing::quadraticInEasing::run<float>},
    {"OutQuad", &te::easing::quadraticOutEasing::run<float>},
    {"InOutQuad", &te::easing::quadraticInOutEasing::run<float>},
    {"InCubic", &te::easing::cubicInEasing::run<float>},
    {"OutCubic", &te::easing::cubicOutEasing::run<float>},
    {"InOutCubic", &te::easing::cubicInOutEasing::run<float>},
    {"InQuart", &te::easing::quarticInEasing::run<float>},
    {"OutQuart", &te::easing::quarticOutEasing::run<float>},
    {"InOutQuart", &te::easing::quarticInOutEasing::run<float>},
    {"InQuint", &te::easing::quinticInEasing::run<float>},
    {"OutQuint", &te::easing::quinticOutEasing::run<float>},
    {"InOutQuint", &te::easing::quinticInOutEasing::run<float>},
    {"InExpo", &te::easing::exponentialInEasing::run<float>},
    {"OutExpo", &te::easing::exponentialOutEasing::run<float>},
    {"InOutExpo", &te::easing::exponentialInOutEasing::run<float>},
    {"InCirc", &te::easing::circularInEasing::run<float>},
    {"OutCirc", &te::easing::circularOutEasing::run<float>},
    {"InOutCirc", &te::easing::circularInOutEasing::run<float>},
    {"InElastic", &te::easing::elasticInEasing::run<float>},
    {"OutElastic", &te::easing::elasticOutEasing::run<float>},
    {"InOutElastic", &te::easing::elasticInOutEasing::run<float>},
    {"InBack", &te::easing::backInEasing::run<float>},
    {"OutBack", &te::easing::backOutEasing::run<float>},
    {"InOutBack", &te::easing::backInOutEasing::run<float>},
    {"InBounce", &te::easing::bounceInEasing::run<float>},
    {"OutBounce", &te::easing::bounceOutEasing::run<float>},
    {"InOutBounce", &te::easing::bounceInOutEasing::run<float>},
};

}  // namespace

// The ends are answered before the table is consulted. Between them the function gets position t
// on a run from 0 to 1, so InQuad at 0.5 gives 0.25. Back and elastic forms can leave 0..1 on the
// way.
float EaseEvaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    int index = static_cast<int>(ease);
    // An Ease cast from an arbitrary integer could index past the table; it is treated as Linear,
    // matching what EaseName reports.
    if (index < 0 || index >= kEaseCount) index = static_cast<int>(Ease::Linear);
    return kEases[index].fn(t, 0.0f, 1.0f);
}

// Returns a string literal, so the pointer stays valid and the caller does not free it.
const char* EaseName(Ease ease) {
    int index = static_cast<int>(ease);
    if (index < 0 || index >= kEaseCount) return "Linear";
    return kEases[index].name;
}

// Exact, case-sensitive match; "Unset" counts as a known name. On failure `out` keeps its old
// value.
bool TryEaseFromName(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (name == kEases[i].name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

Ease EaseFromName(std::string_view name, Ease fallback) {
    Ease ease = fallback;
    if (!TryEaseFromName(name, ease)) {
        Log::Warning("unknown easing \"" + std::string(name) + "\", using " + EaseName(fallback));
        return fallback;
    }
    return ease;
}

}  // namespace engine
