#pragma once
// The camera component: a render camera placed by its scene object. Forward is the
// object's +z, as for every scene object. A base camera draws the scene; overlay cameras
// draw on top of the base camera whose stack holds them (the interface camera, previews),
// with only depth cleared. One base camera draws a frame: the live one with the highest
// depth (ties: the one enabled last). Screen points are drawable pixels, origin bottom-left.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderCamera.h"

namespace engine {

enum class CameraRenderType { Base, Overlay };

class Camera : public Component {
public:
    // Lens, clear, culling mask and viewport; position and rotation are the host's.
    RenderCamera view;
    CameraRenderType renderType = CameraRenderType::Base;
    float depth = 0.0f;
    // Not empty: the camera draws into the render texture of this name instead of the screen
    // (a preview); the interface shows it as the sprite of that name, which starts with
    // kRenderTexturePrefix ("RenderTexture/"). Such a camera is never the base.
    std::string targetTexture;
    glm::ivec2 targetTextureSize{512, 512};

    float FieldOfView() const { return view.fieldOfView; }
    void SetFieldOfView(float degrees) { view.fieldOfView = degrees; }
    std::uint32_t CullingMask() const { return view.cullingMask; }
    void SetCullingMask(std::uint32_t mask) { view.cullingMask = mask; }

    // The overlay cameras drawn on top of this one, in order. Adding twice keeps one entry.
    void AddToStack(Camera& overlay);
    void RemoveFromStack(const Camera& overlay);
    bool StackContains(const Camera& overlay) const;
    // Live overlay cameras of the stack (dead or disabled entries are skipped).
    std::vector<Camera*> LiveStack() const;

    // The render camera at the host's current pose.
    RenderCamera CurrentView() const;

    // Against the current screen (engine::Screen's width and height).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The first live camera tagged "MainCamera", else nullptr.
    static Camera* Main();
    // Live cameras in the order they became live.
    static const std::vector<Ref<Camera>>& AllLive();
    // The base camera that draws this frame, or nullptr.
    static Camera* DrawingBase();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Ref<Camera>> stack;
};

}  // namespace engine
