/*
 * Shows one virtual camera at a time by activating its host object, and makes hard cuts by zeroing
 * the damping until a short routine restores it. The camera type doubles as the index into the
 * camera list for both switching and lookup.
 */
#include "battle/player/CameraHandler.h"

#include "engine/routine/Routine.h"

void CameraHandler::SetCameraType(VCameraType type) {
    CurrentType = type;
    for (std::size_t i = 0; i < _virtualCameras.size(); ++i)
        if (engine::VirtualCamera* camera = _virtualCameras[i].Get())
            camera->Host().SetActive(static_cast<int>(i) == static_cast<int>(type));
}

engine::VirtualCamera* CameraHandler::GetVCamFromType(VCameraType type) const {
    const auto index = static_cast<std::size_t>(type);
    // A negative type turns into a huge unsigned index, so this one test rejects it along with
    // types past the end.
    return index < _virtualCameras.size() ? _virtualCameras[index].Get() : nullptr;
}

namespace {
engine::Routine RestoreDamping(engine::Ref<engine::VirtualCamera> camera, glm::vec3 follow, glm::vec2 aim,
                               float lookahead) {
    co_await engine::WaitSeconds{0.2};
    // The camera is resolved again after the wait, since it may have been destroyed meanwhile.
    if (engine::VirtualCamera* c = camera.Get()) {
        c->followDamping = follow;
        c->aimDamping = aim;
        c->lookaheadSmoothing = lookahead;
    }
}
}  // namespace

void CameraHandler::TeleportCamera(VCameraType type) {
    SetCameraType(type);
    engine::VirtualCamera* camera = GetVCamFromType(type);
    if (!camera) return;
    // The values must be read before the zeroing below, as the routine puts back exactly these.
    const glm::vec3 follow = camera->followDamping;
    const glm::vec2 aim = camera->aimDamping;
    const float lookahead = camera->lookaheadSmoothing;
    camera->followDamping = glm::vec3(0.0f);
    camera->aimDamping = glm::vec2(0.0f);
    camera->lookaheadSmoothing = 0.0f;
    StartRoutine(RestoreDamping(camera, follow, aim, lookahead));
}
