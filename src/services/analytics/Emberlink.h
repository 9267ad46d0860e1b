#pragma once
// Placeholder for the analytics event builder: only the enumerations the money and ad events use.
#include <array>
#include <span>

#include "engine/data/Fields.h"

namespace CorvaneTools::Emberlinks {

class Emberlink {
public:
    enum class EconomyStatus { Earn = 0, Spend = 1 };
    enum class AdsStatus : int { Show = 0, Hide = 1, Completed = 2, Canceled = 3, Proposed = 4, Click = 5 };
};

inline std::span<const engine::EnumName<Emberlink::AdsStatus>> EnumNames(Emberlink::AdsStatus) {
    using S = Emberlink::AdsStatus;
    static constexpr std::array<engine::EnumName<S>, 6> names{{
        {S::Show, "Show"},
        {S::Hide, "Hide"},
        {S::Completed, "Completed"},
        {S::Canceled, "Canceled"},
        {S::Proposed, "Proposed"},
        {S::Click, "Click"},
    }};
    return names;
}

}  // namespace CorvaneTools::Emberlinks

using AdsStatus = CorvaneTools::Emberlinks::Emberlink::AdsStatus;
