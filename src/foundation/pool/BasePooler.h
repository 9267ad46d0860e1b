#pragma once
// A scene singleton holding a fixed ring of pre-made copies of one effect template, always reusing
// the next object of the ring (the oldest) whether or not it is still showing.
// Fields are read when the pooler is created: build its host inactive, add the pooler, set the
// fields, then activate the host. A ring of 0 or fewer objects hands out nothing.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "foundation/core/singletons/Singleton.h"
#include "foundation/pool/ObjectTemplate.h"

namespace CorvaneTools::Core::DesignPatterns {

template <class T>
class BasePooler : public Singleton<T> {
public:
    static constexpr SingletonAttribute kSingletonAttribute{KeepAcrossLoadsMode::Disable,
                                                            MultipleInstanceMode::Ignore, AutoCreateMode::Disable,
                                                            DestroyMode::SceneObject};

    TemplateRef template_;  // the effect to copy ("template" is a keyword)
    int poolSize = 100;
    std::vector<engine::Ref<engine::SceneObject>> instancePool;
    int currentPoolIndex = 0;

    // The ring step: the next object, restarted at position. Null when the ring is empty.
    virtual engine::SceneObject* CreateInstance(glm::vec3 position) {
        if (instancePool.empty()) return nullptr;
        currentPoolIndex = (currentPoolIndex + 1) % int(instancePool.size());
        engine::SceneObject* obj = instancePool[size_t(currentPoolIndex)].Get();
        if (!obj) return nullptr;  // destroyed by someone else; the ring slot stays dead
        // Off and on again restarts the effect even when it was still showing.
        obj->SetActive(false);
        obj->SetPosition(position);
        obj->SetActive(true);
        return obj;
    }
    // The overridable step, then, with a delay, switches off the object this call handed out after
    // that many seconds of game time, even if the ring has handed it out again since.
    virtual engine::SceneObject* CreateInstance(glm::vec3 position, std::optional<float> delay) {
        engine::SceneObject* obj = CreateInstance(position);
        if (obj && delay) this->StartRoutine(DestroyWithDelay(obj, *delay));
        return obj;
    }

protected:
    void OnCreated() override {
        Singleton<T>::OnCreated();
        if (Singleton<T>::Instance() != static_cast<T*>(this)) return;  // a refused copy makes no ring
        instancePool.clear();
        if (!template_) return;
        for (int i = 0; i < poolSize; ++i) {
            engine::SceneObject& copy = template_->Instantiate(&this->Host());
            copy.SetActive(false);
            instancePool.push_back(&copy);
        }
    }

    static engine::Routine DestroyWithDelay(engine::Ref<engine::SceneObject> obj, float delay) {
        co_await engine::WaitSeconds{delay};
        if (engine::SceneObject* o = obj.Get()) o->SetActive(false);
    }
};

}  // namespace CorvaneTools::Core::DesignPatterns
