/*
 * Each step takes the highest camera, lets it move, reads its state, eases from the last output
 * while a blend runs, and writes the result to the host and its Camera. Brains join a shared list
 * on creation and leave it on destruction; the frame hook walks that list through UpdateAll.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> brains;
    return brains;
}
}  // namespace

void CameraBrain::OnCreated() {
    Brains().push_back(this);
}

void CameraBrain::OnDestroyed() {
    auto& brains = Brains();
    brains.erase(std::remove(brains.begin(), brains.end(), this), brains.end());
}

void CameraBrain::ManualUpdate(float deltaTime, double time) {
    VirtualCamera* best = VirtualCamera::Highest();
    if (!best) return;  // nothing to follow: the camera stays
    if (best != active.Get()) {
        // Must be worked out before active changes: without an earlier output or a previous camera
        // the view cuts.
        const bool blend = hasOutput && active.Get() != nullptr && defaultBlend > 0.0f;
        active = best;
        // The last output may itself be mid-blend, so a second switch starts from the pose last
        // written, without a jump.
        blendFrom = output;
        blendTotal = blend ? defaultBlend : 0.0f;
        blendLeft = blendTotal;
    }
    best->UpdateCamera(deltaTime);
    CameraState state = best->State(time);
    if (blendLeft > 0.0f) {
        // With 0.5 s in total and a first step of 0.125 s, 0.375 is left, x is 0.25 and s about
        // 0.156; with none left s is 1.
        blendLeft = std::max(0.0f, blendLeft - deltaTime);
        const float x = 1.0f - blendLeft / blendTotal;
        const float s = x * x * (3.0f - 2.0f * x);
        state.position = glm::mix(blendFrom.position, state.position, s);
        state.rotation = glm::slerp(blendFrom.rotation, state.rotation, s);
        state.fieldOfView = blendFrom.fieldOfView + (state.fieldOfView - blendFrom.fieldOfView) * s;
    }
    output = state;
    hasOutput = true;
    Host().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = Host().TryGetComponent<Camera>()) camera->SetFieldOfView(state.fieldOfView);
}

void CameraBrain::UpdateAll() {
    // A copy: a brain may be destroyed by what it moves (never in practice, but cheap).
    std::vector<CameraBrain*> brains = Brains();
    for (CameraBrain* brain : brains)
        if (brain->Enabled() && brain->Host().ActiveInHierarchy()) brain->ManualUpdate(Time::DeltaTime(), Time::GameTime());
}

void InstallCameraModule() {
    FrameLoop::AddHook(FramePhase::VirtualCameras, "virtual cameras", [] { CameraBrain::UpdateAll(); });
}

}  // namespace engine
