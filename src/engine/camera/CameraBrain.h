#pragma once
// Drives the render camera on its host from the virtual cameras: every frame, after the poses are
// final, it takes the highest-priority live virtual camera's state and writes the host's pose and
// the Camera's field of view; a change of camera blends from the last pose over defaultBlend
// seconds (smooth in and out). Disabled, it leaves the camera where it is (a frozen view).
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraBrain : public Component {
public:
    float defaultBlend = 0.5f;  // seconds; 0 cuts

    VirtualCamera* ActiveCamera() const { return active.Get(); }
    bool IsBlending() const { return blendLeft > 0.0f; }
    const CameraState& Output() const { return output; }

    // One step (the VirtualCameras phase calls it with the scaled frame time).
    void ManualUpdate(float deltaTime, double time);
    // Every live brain, in creation order.
    static void UpdateAll();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Ref<VirtualCamera> active;
    CameraState output;
    CameraState blendFrom;
    float blendLeft = 0.0f;
    float blendTotal = 0.0f;
    bool hasOutput = false;
};

// Adds the VirtualCameras phase hook (InstallEngineModules does).
void InstallCameraModule();

}  // namespace engine
