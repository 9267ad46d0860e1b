#pragma once
// A perspective camera. Screen coordinates are pixels with the origin bottom-left and
// y up; the screen size is passed in because the camera does not own a window.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

enum class CameraClear {
    Sky,        // the two-colour sky of the render settings
    SolidColor, // clearColor
    DepthOnly,  // keep colour, clear depth (overlay cameras always clear depth)
    Nothing,
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
};

struct RenderCamera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks down -z with y up
    float fieldOfView = 60.0f;                   // degrees, vertical; 1..179
    float nearClip = 0.3f;                       // metres; > 0
    float farClip = 1000.0f;                     // metres; > nearClip
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask = kAllLayers;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    // The scene's world is left-handed (x right, y up, z forward, as scene objects are):
    // a scene camera mirrors x in view space so +x shows on the right when looking along +z.
    bool mirrorX = false;

    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    glm::vec3 Forward() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // x, y in pixels (bottom-left origin); z is the distance in front of the camera in metres.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
    // The same mapping with its matrices worked out once, for many points.
    struct ScreenProjection {
        glm::mat4 view{1.0f}, projection{1.0f};
        glm::vec2 size{1.0f}, origin{0.0f};
        glm::vec3 operator()(const glm::vec3& world) const;
    };
    ScreenProjection Projection(const glm::vec2& screenSize) const;
    // The inverse: z is the distance in front of the camera at which to place the point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const;
    Ray ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const;

    bool DrawsLayer(std::uint32_t layer) const { return (cullingMask & LayerBit(layer)) != 0; }
};

}  // namespace engine
