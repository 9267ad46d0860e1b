/*
 * Keeps the handle to the one registered T in a static Ref that the entry points share. Instance,
 * Instantiate and the creation callback lead into Register, which settles a conflict with a live
 * instance, then searches the scenes, then tries the candidate, and creates a component last.
 * Adding that component can re-enter Register through OnCreated. A subclass with its own OnCreated
 * or OnDestroyed has to call the base, or the handle is not kept up to date.
 */
#pragma once
// A scene singleton: one live instance of T, found in the loaded scenes or created on demand.
// Minimal form until the toolkit's full singleton lands: the four settings, the registration step,
// Instance, Instantiate and the destruction hook. T may declare
//   static constexpr SingletonSettings kSingletonSettings{...};   (else the defaults)
//   static constexpr const char* kTypeName = "Namespace.Class";  (the name of a created host)
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace CorvaneTools::Core::DesignPatterns {

enum class KeepAcrossLoadsMode : int32_t { Enable = 0, Disable = 1 };
enum class MultipleInstanceMode : int32_t { Replace = 0, Ignore = 1 };
enum class AutoCreateMode : int32_t { Enable = 0, Disable = 1 };
enum class DestroyMode : int32_t { Component = 0, SceneObject = 1 };

struct SingletonSettings {
    KeepAcrossLoadsMode keepAcrossLoads = KeepAcrossLoadsMode::Enable;
    MultipleInstanceMode multipleInstance = MultipleInstanceMode::Ignore;
    AutoCreateMode autoCreate = AutoCreateMode::Enable;
    DestroyMode destroy = DestroyMode::Component;
};

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        Register(nullptr, nullptr, false);
        return instance.Get();
    }
    static T* Instantiate(T* candidate, engine::SceneObject* host) {
        // Forcing creation overrides a disabled autoCreate, but not a live instance: under Ignore
        // that one is returned and host stays unused.
        Register(candidate, host, true);
        return instance.Get();
    }
    // Only asks for destruction; the handle is left alone here and is cleared by OnDestroyed or
    // overwritten by Register.
    static void Uninstantiate(bool destroySceneObject) {
        if (T* live = instance.Get()) {
            if (destroySceneObject)
                engine::Destroy(live->Host());
            else
                engine::Destroy(*live);
        }
    }

protected:
    virtual void OnInstantiate() {}  // empty in the base
    virtual void OnUninstantiate() {}

    void OnCreated() override {
        // Skipped when a search or an earlier step has already registered this component.
        if (instance.Get() != static_cast<T*>(this)) Register(static_cast<T*>(this), nullptr, false);
    }
    void OnDestroyed() override {
        // A refused copy fails this test, so its destruction neither calls the hook nor clears the
        // real instance's handle.
        if (instance.Get() == static_cast<T*>(this)) {
            OnUninstantiate();
            instance.Reset();
        }
    }

private:
    static constexpr SingletonSettings Settings() {
        // The requires test makes the constant optional: a T without it compiles and gets the
        // defaults.
        if constexpr (requires { T::kSingletonSettings; })
            return T::kSingletonSettings;
        else
            return SingletonSettings{};
    }
    static const char* TypeName() {
        if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return "Singleton";
    }

    static void Register(T* candidate, engine::SceneObject* host, bool forceCreate) {
        if (engine::Application::IsQuitting()) return;
        constexpr SingletonSettings settings = Settings();
        // An instance awaiting destruction falls through, so a copy created meanwhile can take its
        // place.
        if (T* live = instance.Get(); live && !live->IsDestroying()) {
            if (settings.multipleInstance == MultipleInstanceMode::Ignore) {
                // The candidate is null when the call comes from Instance, and may be the live
                // instance itself; neither case may destroy anything.
                if (candidate && candidate != live) {
                    if (settings.destroy == DestroyMode::SceneObject)
                        engine::Destroy(candidate->Host());
                    else
                        engine::Destroy(*candidate);
                }
                return;
            }
            Uninstantiate(settings.destroy == DestroyMode::SceneObject);
        }
        // This overwrites the old handle even when nothing is found, so a replaced instance does
        // not stay registered.
        instance = engine::FindFirst<T>();
        if (instance.Get() && instance.Get()->IsDestroying()) instance.Reset();
        // Reached when the search gave nothing usable; a candidate under an inactive host is not
        // accepted.
        if (!instance.Get() && candidate && candidate->Host().ActiveInHierarchy()) instance = candidate;
        if (!instance.Get() && (forceCreate || settings.autoCreate == AutoCreateMode::Enable)) {
            engine::SceneObject& at = host ? *host : engine::SceneObject::Create(TypeName());
            T& added = at.AddComponent<T>();
            // OnCreated may already have registered the component inside AddComponent; the handle
            // is set here only if that did not happen.
            if (!instance.Get()) instance = &added;
        }
        if (T* live = instance.Get()) {
            if (settings.keepAcrossLoads == KeepAcrossLoadsMode::Enable)
                engine::KeepAcrossLoads(live->Host().Root());
        }
    }

    static inline engine::Ref<T> instance{};
};

}  // namespace CorvaneTools::Core::DesignPatterns
