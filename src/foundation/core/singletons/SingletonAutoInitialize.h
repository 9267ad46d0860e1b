#pragma once
// Components that exist before the first scene loads: one kept scene object per class,
// named T::kFullTypeName, made by the start-up registry (RegisterAutoInitialize<T>).
// SingletonAutoInitialize<> is the common base; Instance never creates anything.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingletonRegistry.h"

namespace CorvaneTools::Core::DesignPatterns {

template <typename T = void>
class SingletonAutoInitialize;

template <>
class SingletonAutoInitialize<void> : public engine::Component {};

template <typename T>
class SingletonAutoInitialize : public SingletonAutoInitialize<void> {
public:
    static T* Instance() { return dynamic_cast<T*>(instanceRef.Get()); }

protected:
    void OnCreated() override { instanceRef = static_cast<T*>(this); }

private:
    static inline engine::Ref<engine::Component> instanceRef;
};

// Adds T to the list made before the first scene (in registration order).
template <typename T>
engine::SingletonRegistry::Token RegisterAutoInitialize() {
    return engine::SingletonRegistry::AddAutoCreated(
        std::string(T::kFullTypeName), [](engine::SceneObject& host) { host.AddComponent<T>(); });
}

}  // namespace CorvaneTools::Core::DesignPatterns
