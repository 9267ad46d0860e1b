#pragma once
// An interface camera; the main one is stacked over the scene's base cameras.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class UICamera : public engine::Component {
public:
    static inline engine::Ref<UICamera> mainInstance;

    bool isMainUICamera = false;

    // Stacks this camera over the camera held by cameraObject, once.
    void RegisterToCamera(engine::SceneObject& cameraObject) {
        engine::Ref<engine::SceneObject> ref = cameraObject;
        if (std::find(registeredOn.begin(), registeredOn.end(), ref) == registeredOn.end())
            registeredOn.push_back(ref);
    }
    const std::vector<engine::Ref<engine::SceneObject>>& RegisteredOn() const { return registeredOn; }

protected:
    void OnCreated() override {
        if (isMainUICamera && !mainInstance) mainInstance = this;
    }
    void OnDestroyed() override {
        if (mainInstance.Get() == this) mainInstance.Reset();
    }

private:
    std::vector<engine::Ref<engine::SceneObject>> registeredOn;
};
