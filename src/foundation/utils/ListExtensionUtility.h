#pragma once
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace Tinkerkit {

class ListExtensionUtility {
public:
    // Nothing for an empty list, else the element at a uniform index.
    template <typename T>
    static std::optional<T> GetRandomItem(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
};

}  // namespace Tinkerkit
