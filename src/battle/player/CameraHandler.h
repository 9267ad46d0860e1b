#pragma once
// The player's camera rig: switches the virtual cameras (one type, FPS) and can switch the battle
// camera off while another view is shown.
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraHandler : public engine::Component {
public:
    enum class VCameraType { FPS = 0 };

    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::CameraBrain> _cmController;
    VCameraType CurrentType = VCameraType::FPS;
    VCameraType ActiveCameraType = VCameraType::FPS;
    std::vector<engine::Ref<engine::VirtualCamera>> _virtualCameras;  // index = VCameraType
    VCameraType defaultVCamType = VCameraType::FPS;

    engine::Camera* MainCam() const { return _mainCamera.Get(); }
    engine::CameraBrain* CMController() const { return _cmController.Get(); }

    void SetCameraType(VCameraType type);
    void ResetCameraView() { SetCameraType(defaultVCamType); }
    void SetActive(bool value) {
        if (engine::Camera* camera = _mainCamera.Get()) camera->SetEnabled(value);
    }
    engine::VirtualCamera* GetVCamFromType(VCameraType type) const;
    engine::VirtualCamera* GetCurrentCamera() const { return GetVCamFromType(CurrentType); }
    // Cuts to the camera: its damping is off for 0.2 s of scaled time.
    void TeleportCamera(VCameraType type);

protected:
    void OnCreated() override { CurrentType = ActiveCameraType; }
};

// Keeps its own camera's field of view equal to another's.
class CopyFovFromCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> refCamera;

protected:
    void OnCreated() override { _cam = Host().TryGetComponent<engine::Camera>(); }
    void OnFrame() override {
        engine::Camera* own = _cam.Get();
        engine::Camera* ref = refCamera.Get();
        if (own && ref) own->SetFieldOfView(ref->FieldOfView());
    }

private:
    engine::Ref<engine::Camera> _cam;
};
