#pragma once
// A scene component that exists once. Instance answers the live instance, else the first
// active T in the loaded scenes, else (when the class allows it) a new scene object named
// T::kFullTypeName holding a new T. T's SingletonAttribute decides whether the instance is
// kept across loads, whether a later copy replaces it or is refused, whether it may be
// created on demand, and whether a refused copy loses its component or its object.
//
//     class Console : public Singleton<Console> {
//     public:
//         static constexpr const char* kFullTypeName = "CorvaneTools.Consoles.Console";
//     };
//
// An instance whose destruction is pending no longer counts: a copy created meanwhile
// registers (a replaced instance gets OnUninstantiate when it is replaced).
// Subclasses with their own OnCreated/OnDestroyed call the base first.
// Nothing is created once the application quits, and after quit Instance answers none
// rather than an object that was destroyed meanwhile.
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "foundation/core/singletons/SingletonAttribute.h"

namespace CorvaneTools::Core::DesignPatterns {

template <typename T>
class Singleton : public engine::Component {
public:
    // Without an attribute of its own, a class uses these.
    static constexpr SingletonAttribute kSingletonAttribute{};

    // None when creation is disabled and none is in the scenes, or once quitting.
    static T* Instance() {
        if (Live() == nullptr) Register(nullptr, nullptr, false);
        return Live();
    }

    // Registers instance (added to host) as if created, creating one there when none is found.
    static T* Instantiate(T* instance, engine::SceneObject* host) {
        Register(instance, host, true);
        return Live();
    }

    // Asks for the live instance's object (true) or component (false) to go at the end of
    // the frame; the instance is cleared when it is actually destroyed.
    static void Uninstantiate(bool destroySceneObject) {
        T* live = Live();
        if (live == nullptr) return;
        if (destroySceneObject)
            engine::Destroy(live->Host());
        else
            engine::Destroy(static_cast<engine::Component&>(*live));
    }

protected:
    virtual void OnInstantiate() {}
    virtual void OnUninstantiate() {}

    void OnCreated() override {
        if (Live() != Self()) Register(Self(), nullptr, false);
    }

    void OnDestroyed() override {
        if (Live() == Self()) {
            OnUninstantiate();
            instanceRef.Reset();
        }
    }

private:
    T* Self() { return static_cast<T*>(this); }

    // A dynamic_cast keeps a stale handle from a reset runtime from reading as a T.
    static T* Live() { return dynamic_cast<T*>(instanceRef.Get()); }

    static void Register(T* candidate, engine::SceneObject* host, bool forceCreate) {
        // The engine's quit flag is set before any quit callback runs, so a class whose
        // instance never got one still creates nothing.
        if (engine::Application::IsQuitting()) return;
        constexpr SingletonAttribute attribute = T::kSingletonAttribute;
        const bool destroyObject = attribute.Destroy() == DestroyMode::SceneObject;

        // An instance whose destruction is pending no longer counts: a copy made in the same
        // frame takes its place instead of being refused (which would leave none at all).
        if (T* live = Live(); live != nullptr && !live->IsDestroying()) {
            if (attribute.MultipleInstance() == MultipleInstanceMode::Ignore) {
                if (candidate != nullptr && candidate != live) {
                    if (destroyObject)
                        engine::Destroy(candidate->Host());
                    else
                        engine::Destroy(static_cast<engine::Component&>(*candidate));
                }
                return;
            }
            Uninstantiate(destroyObject);
            // Replaced now rather than at its destruction, which no longer finds it registered.
            live->OnUninstantiate();
        }

        instanceRef.Reset();
        for (T* found : engine::FindAll<T>()) {
            if (found->IsDestroying()) continue;
            instanceRef = found;
            break;
        }
        if (Live() == nullptr && (forceCreate || attribute.AutoCreate() == AutoCreateMode::Enable)) {
            engine::SceneObject& target =
                host != nullptr ? *host : engine::SceneObject::Create(T::kFullTypeName);
            // Its creation callback registers it first when the host is active.
            T& added = target.AddComponent<T>();
            instanceRef = &added;
        }
        if (attribute.KeepAcrossLoads() == KeepAcrossLoadsMode::Enable) {
            if (T* live = Live()) engine::KeepAcrossLoads(live->Host());
        }
    }

    static inline engine::Ref<engine::Component> instanceRef;
};

}  // namespace CorvaneTools::Core::DesignPatterns
