/*
 * Checked access, random picks, shuffles and set-like edits on std::vector. The item pickers go
 * through RandomIndex, which makes the empty check and throws, so they subscript without a check
 * of their own. References returned point into the caller's list and last only until it is changed
 * or destroyed; ShuffleRandomItem returns its element by value because the shuffled copy is local.
 */
#pragma once
// List helpers of the older extension set. Unseeded forms draw from engine::Random;
// seeded forms use a fresh generator of their own, so a seed always gives the same pick.
#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace CorvaneTools::Core::Extensions {

class ListX {
public:
    static constexpr const char* kEmptyListError = "Can't get a random item from an empty list !";

    template <typename T>
    static const T& FirstItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("FirstItem of an empty list");
        return list.front();
    }
    template <typename T>
    static const T& LastItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("LastItem of an empty list");
        return list.back();
    }

    template <typename T>
    static int RandomIndex(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range(kEmptyListError);
        return engine::Random::Range(0, static_cast<int>(list.size()));
    }
    template <typename T>
    static const T& RandomItem(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(RandomIndex(list))];
    }
    template <typename T>
    static int RandomIndex(const std::vector<T>& list, int seed) {
        if (list.empty()) throw std::out_of_range(kEmptyListError);
        SeededSource source(seed);
        return source.Below(static_cast<int>(list.size()));
    }
    template <typename T>
    static const T& RandomItem(const std::vector<T>& list, int seed) {
        return list[static_cast<std::size_t>(RandomIndex(list, seed))];
    }

    // Shuffles a copy with seed / count as its seed and returns the copy's element
    // at seed mod count (taken non-negative). An empty list throws like RandomItem.
    template <typename T>
    static T ShuffleRandomItem(const std::vector<T>& list, int seed) {
        if (list.empty()) throw std::out_of_range(kEmptyListError);
        int count = static_cast<int>(list.size());
        std::vector<T> copy = list;
        // Non-negative seeds share one shuffle for a whole block of count, so a caller counting
        // seeds up meets every position once before the order changes. With count 3, seeds 6, 7
        // and 8 all shuffle with 2 and read positions 0, 1 and 2.
        Shuffle(copy, seed / count);
        int index = seed % count;
        // % keeps the sign of seed: -4 % 3 is -1, which becomes 2.
        if (index < 0) index += count;
        return copy[static_cast<std::size_t>(index)];
    }

    // From the last position down to position 1, swap with a uniform index below the current count.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()) - 1; n >= 1; --n) {
            // k may equal n, which leaves the element in place; without that choice some orders
            // could not come up.
            int k = engine::Random::Range(0, n + 1);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
    template <typename T>
    static void Shuffle(std::vector<T>& list, int seed) {
        SeededSource source(seed);
        for (int n = static_cast<int>(list.size()) - 1; n >= 1; --n) {
            int k = source.Below(n + 1);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    template <typename T>
    static void AddIfNotContains(std::vector<T>& list, const T& item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    // An item repeated in items is added once, since each call sees what the earlier ones
    // appended.
    template <typename T>
    static void AddIfNotContains(std::vector<T>& list, const std::vector<T>& items) {
        for (const T& item : items) AddIfNotContains(list, item);
    }
    // Only the first match goes; later equal elements stay, and the order is kept.
    template <typename T>
    static void RemoveIfContains(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
    template <typename T>
    static void RemoveIfContains(std::vector<T>& list, const std::vector<T>& items) {
        for (const T& item : items) RemoveIfContains(list, item);
    }

private:
    struct SeededSource {
        explicit SeededSource(int seed) : engine(static_cast<std::uint32_t>(seed)) {}
        int Below(int n) {  // [0, n)
            // Scales a 32-bit draw to the range by multiplying in 64 bits and keeping the high
            // half: a draw of 2147483648 with n = 10 gives 5. n must be positive.
            return static_cast<int>((static_cast<std::uint64_t>(engine()) * static_cast<std::uint64_t>(n)) >> 32);
        }
        std::mt19937 engine;
    };
};

}  // namespace CorvaneTools::Core::Extensions
