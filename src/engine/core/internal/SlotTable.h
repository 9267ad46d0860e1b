#pragma once
// Slot storage behind Ref<T>. Slot 0 is reserved; generations start at 1, move on
// at release and skip 0, so a stale handle never matches a later tenant.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

template <typename Value>
class SlotTable {
public:
    SlotTable() { Clear(); }

    struct Handle {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };

    Handle Insert(Value value) {
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(entries.size());
            entries.push_back({});
        }
        Entry& entry = entries[slot];
        entry.value = std::move(value);
        entry.live = true;
        return {slot, entry.generation};
    }

    // The stored value or nullptr for a dead or foreign handle.
    Value* Find(std::uint32_t slot, std::uint32_t generation) {
        if (slot == 0 || slot >= entries.size()) return nullptr;
        Entry& entry = entries[slot];
        if (!entry.live || entry.generation != generation) return nullptr;
        return &entry.value;
    }

    // Returns the value that lived there; the slot goes back to the free list.
    Value Release(std::uint32_t slot) {
        Entry& entry = entries[slot];
        Value value = std::move(entry.value);
        entry.value = Value{};
        entry.live = false;
        ++entry.generation;
        if (entry.generation == 0) entry.generation = 1;
        freeSlots.push_back(slot);
        return value;
    }

    void Clear() {
        entries.clear();
        freeSlots.clear();
        entries.push_back({});  // slot 0, never handed out
    }

    std::size_t LiveCount() const { return entries.size() - 1 - freeSlots.size(); }

private:
    struct Entry {
        Value value{};
        std::uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
};

}  // namespace engine::detail
