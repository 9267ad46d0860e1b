#pragma once
// Per-class settings of Singleton<T>. A class carries them as
//     static constexpr SingletonAttribute kSingletonAttribute{...};
// and subclasses inherit them by ordinary name lookup; a class that declares none gets
// the defaults from Singleton<T> itself.
#include <cstdint>

namespace CorvaneTools::Core::DesignPatterns {

enum class KeepAcrossLoadsMode : std::int32_t { Enable = 0, Disable = 1 };
enum class MultipleInstanceMode : std::int32_t { Replace = 0, Ignore = 1 };
enum class AutoCreateMode : std::int32_t { Enable = 0, Disable = 1 };
// What goes when a copy is refused or the instance is replaced.
enum class DestroyMode : std::int32_t { Component = 0, SceneObject = 1 };

class SingletonAttribute {
public:
    constexpr SingletonAttribute() = default;
    constexpr SingletonAttribute(KeepAcrossLoadsMode keepAcrossLoads, MultipleInstanceMode multipleInstance,
                                 AutoCreateMode autoCreate, DestroyMode destroy)
        : keepAcrossLoads(keepAcrossLoads),
          multipleInstance(multipleInstance),
          autoCreate(autoCreate),
          destroy(destroy) {}

    constexpr KeepAcrossLoadsMode KeepAcrossLoads() const { return keepAcrossLoads; }
    constexpr MultipleInstanceMode MultipleInstance() const { return multipleInstance; }
    constexpr AutoCreateMode AutoCreate() const { return autoCreate; }
    constexpr DestroyMode Destroy() const { return destroy; }

private:
    // The defaults are those of a class without the attribute.
    KeepAcrossLoadsMode keepAcrossLoads = KeepAcrossLoadsMode::Enable;
    MultipleInstanceMode multipleInstance = MultipleInstanceMode::Ignore;
    AutoCreateMode autoCreate = AutoCreateMode::Enable;
    DestroyMode destroy = DestroyMode::Component;
};

}  // namespace CorvaneTools::Core::DesignPatterns
