#pragma once
// Weak handle to a scene object or a component: a slot plus a generation.
// Slot 0 is never handed out, so Ref<T>{} is empty. A slot's generation moves on
// when its object is destroyed, so every old Ref to it reads empty from then on,
// even after the slot is reused. Get() is cheap: range, then generation.
// A Ref<Base> may hold a Derived; a Ref<Derived> is never made from a Base.
#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"

namespace engine {

class SceneObject;
class Component;

namespace detail {
SceneObject* ResolveSceneObject(std::uint32_t slot, std::uint32_t generation);
Component* ResolveComponent(std::uint32_t slot, std::uint32_t generation);
}  // namespace detail

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, `Ref<Enemy> target = enemy;`
        if (object != nullptr) {
            slot = object->HandleSlot();
            generation = object->HandleGeneration();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <typename U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : slot(other.Slot()), generation(other.Generation()) {}

    // nullptr once the object was destroyed (a deferred Destroy takes effect at the end of the frame).
    T* Get() const {
        if (slot == 0) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return detail::ResolveSceneObject(slot, generation);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref<T> needs a SceneObject or a Component type");
            return static_cast<T*>(detail::ResolveComponent(slot, generation));
        }
    }
    T* Resolve() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* object = Get();
        ENGINE_ASSERT(object != nullptr, "dereferencing an empty or dead Ref");
        return object;
    }
    T& operator*() const { return *operator->(); }

    // Never pointed at anything (as opposed to dead).
    bool IsNull() const { return slot == 0; }
    void Reset() { slot = generation = 0; }

    std::uint32_t Slot() const { return slot; }
    std::uint32_t Generation() const { return generation; }
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.slot == b.slot && a.generation == b.generation;
    }

private:
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
