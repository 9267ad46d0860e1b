/*
 * Implements GUID creation, the guid-to-text lookup of the save record, and the one-time hand-over
 * of callbacks waiting for an element's initialisation.
 */
#include "foundation/core/datastores/Datastores.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace CorvaneTools::Core::DesignPatterns::Datastores {

std::string NewGuidString() {
    // Not the game's seeded source: GUIDs must differ between runs with the same seed.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // The low 16 bits of high become the third group, whose first digit is forced to 4: abcd
    // becomes 4bcd.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // Fixes the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;    // RFC 4122 variant
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

std::string StoreSave::GetData(const std::string& guid) const {
    for (const auto& data : datas)
        if (data.guid == guid) return data.value;
    return {};
}

void StoreSave::SetData(const std::string& guid, const std::string& value) {
    // Overwriting in place keeps one entry per guid, which matters because GetData returns the
    // first match.
    for (auto& data : datas) {
        if (data.guid == guid) {
            data.value = value;
            return;
        }
    }
    datas.push_back({guid, value});
}

void Element::Initialize() {
    // The queue is emptied and the flag set before any callback runs. A callback that calls
    // AfterInitialization therefore runs its argument at once instead of growing the list being
    // walked, and a second Initialize does not repeat callbacks already run.
    auto callbacks = std::move(OnInitialize);
    OnInitialize.clear();
    initialized = true;
    for (auto& callback : callbacks)
        if (callback) callback();
}

void Element::AfterInitialization(std::function<void()> callback) {
    if (initialized) {
        if (callback) callback();
    } else {
        OnInitialize.push_back(std::move(callback));
    }
}

}  // namespace CorvaneTools::Core::DesignPatterns::Datastores
