/*
 * Keeps one process-wide list of enabled cameras and derives a camera's view and screen
 * conversions from its host's pose. OnEnabled appends to the list and OnDisabled removes the
 * entry, so the list stays in enabling order, which Main and DrawingBase rely on when they search
 * it. The three point conversions go through CurrentView, so they follow the host as it is at the
 * moment of the call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

std::vector<Ref<Camera>>& LiveCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

void Prune(std::vector<Ref<Camera>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Ref<Camera>& c) { return c.Get() == nullptr; }),
        list.end());
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Scene objects look along +z in a left-handed world; the render camera looks down -z in a
// right-handed one: turned around, then mirrored in x.
const glm::quat kTurnAround = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));

}  // namespace

void Camera::AddToStack(Camera& overlay) {
    if (&overlay == this || StackContains(overlay)) return;
    stack.emplace_back(overlay);
}

void Camera::RemoveFromStack(const Camera& overlay) {
    stack.erase(
        std::remove_if(stack.begin(), stack.end(), [&](const Ref<Camera>& c) { return c.Get() == &overlay; }),
        stack.end());
}

bool Camera::StackContains(const Camera& overlay) const {
    return std::any_of(stack.begin(), stack.end(), [&](const Ref<Camera>& c) { return c.Get() == &overlay; });
}

std::vector<Camera*> Camera::LiveStack() const {
    std::vector<Camera*> live;
    for (const Ref<Camera>& ref : stack)
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) live.push_back(c);
    return live;
}

RenderCamera Camera::CurrentView() const {
    // Works on a copy, so the stored lens settings stay as they are while the pose is replaced.
    RenderCamera v = view;
    const SceneObject& host = Host();
    v.position = host.Position();
    // The half turn is on the right, so it acts in the host's own space first: the render camera's
    // -z becomes the host's +z, then the host's rotation applies.
    v.rotation = host.Rotation() * kTurnAround;
    v.mirrorX = true;
    return v;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return CurrentView().WorldToScreenPoint(world, ScreenSize());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return CurrentView().ScreenToWorldPoint(screen, ScreenSize());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return CurrentView().ScreenPointToRay(screen, ScreenSize());
}

Camera* Camera::Main() {
    for (const Ref<Camera>& ref : AllLive())
        if (Camera* c = ref.Get(); c && c->Host().CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Ref<Camera>>& Camera::AllLive() {
    // Callers get a reference to the shared list itself, so enabling or disabling a camera while
    // looping over it changes the vector being walked.
    Prune(LiveCameras());
    return LiveCameras();
}

Camera* Camera::DrawingBase() {
    Camera* best = nullptr;
    for (const Ref<Camera>& ref : AllLive()) {
        Camera* c = ref.Get();
        if (!c || c->renderType != CameraRenderType::Base || !c->targetTexture.empty()) continue;
        // With depths 0, 1, 1 the >= picks the third camera.
        if (!best || c->depth >= best->depth) best = c;
    }
    return best;
}

void Camera::OnEnabled() {
    LiveCameras().emplace_back(*this);
}

void Camera::OnDisabled() {
    auto& cameras = LiveCameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [&](const Ref<Camera>& c) { return c.Get() == this || c.Get() == nullptr; }),
                  cameras.end());
}

}  // namespace engine
