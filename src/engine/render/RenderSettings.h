#pragma once
// The scene-wide look: one directional light, ambient, fog and the sky gradient.
#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // where the light travels; normalised on use
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;                    // 0..8
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
};

enum class FogMode { None, Linear, Exponential };

struct Fog {
    FogMode mode = FogMode::None;
    glm::vec4 color{0.7f, 0.75f, 0.8f, 1.0f};
    float start = 20.0f;    // metres, Linear
    float end = 200.0f;     // metres, Linear; > start
    float density = 0.01f;  // per metre, Exponential; f = exp(-density * distance)
};

// Two colours: the horizon colour at and below eye level, blending to the top colour straight up.
struct Sky {
    glm::vec4 topColor{0.22f, 0.42f, 0.75f, 1.0f};
    glm::vec4 horizonColor{0.78f, 0.86f, 0.95f, 1.0f};
};

// The full-screen colour grading drawn over the 3D scene, under the interface, as the shader
// takes it (worked out from the authored look by the game). Off: the scene is drawn straight.
struct ColorGradingValues {
    bool enabled = false;
    glm::vec4 color{1.0f};  // tint, already scaled by the exposure
    float hueCos = 1.0f;
    float hueSin = 0.0f;
    glm::vec4 hueVector{0.0f};
    float contrast = 1.0f;
    float brightness = 0.5f;  // 0.5 leaves it
    float saturation = 1.0f;
    bool blur = false;
    float blurAmount = 0.0f;
    TextureHandle blurMask{};  // white where blurred; empty: everywhere
    bool sharpen = false;
    float centralFactor = 1.0f;
    float sideFactor = 0.0f;
    bool vignette = false;
    glm::vec4 vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    float vignetteAmount = 1.0f;     // where the vignette starts, from the rim (1: nowhere)
    float vignetteSoftness = 0.999f; // where it is full; below the amount
};

struct RenderSettings {
    DirectionalLight light;
    Fog fog;
    Sky sky;
    ColorGradingValues grading;
};

}  // namespace engine
