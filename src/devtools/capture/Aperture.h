#pragma once
// The capture camera rig for promotional footage: presets of distance, field of view and
// offsets, a focus point or a followed object, orbiting, a shake and a green-screen sky.
// One rig lives at a time; a second one removes itself. Nothing in the game calls it.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "devtools/overlay/Tessel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace CorvaneTools::Capture {

struct ApertureSettings {
    std::string name;
    float distance = 5.0f;
    float fieldOfView = 75.0f;
    glm::vec3 rotation{0.0f};  // added to the rig's rotation
    glm::vec3 position{0.0f};  // added to the focus point
    float fovLerp = 5.0f, positionLerp = 5.0f, rotationLerp = 5.0f, distanceLerp = 5.0f;  // per second
    float orbit = 0.0f;
};

class Aperture : public engine::Component, public Tessel::Target {
public:
    enum class Mode { CLASSIC = 0, FPS = 1, BROKE = 2 };
    static constexpr const char* kMissingPreset = "Cannot find Aperture Settings named : ";

    static inline engine::Ref<Aperture> i;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::SceneObject> target;
    std::vector<ApertureSettings> presets;
    Mode mode = Mode::CLASSIC;
    std::optional<ApertureSettings> settings;

    float fieldOfView = 75.0f;
    float distance = 5.0f;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    float orbit = 0.0f;
    float originFieldOfView = 75.0f;
    float originDistance = 5.0f;

    float currentFieldOfView = 75.0f;
    float currentDistance = 5.0f;
    glm::vec3 currentPosition{0.0f};
    glm::vec3 currentRotation{0.0f};
    glm::vec3 wantedCameraPosition{0.0f};

    float timer = 0.0f;
    float intensity = 0.7f;
    float duration = 0.0f;

    void TesselMembers(Tessel::Members& members) override;

    void Load(const ApertureSettings& s);
    void Load(const std::string& presetName);
    void Focus(glm::vec3 point, const std::string& presetName = {});
    void Focus(engine::SceneObject& follow, const std::string& presetName = {});
    void SetOrbit(float value) { orbit = value; }
    void Rotate(glm::vec3 v) { rotation += v; }
    void Rotate(float x, float y) { rotation += glm::vec3(x, y, 0.0f); }
    void Rotation(glm::vec3 v);
    void Reset();
    void Shake(float shakeIntensity, float shakeDuration);
    void Teleport();
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    void UASky(bool green);
    // One physics step of easing toward the wanted values; delta in seconds.
    void Calculate(float delta);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    void Apply();
    glm::vec3 FocusPoint() const;
    bool refused = false;
};

}  // namespace CorvaneTools::Capture
