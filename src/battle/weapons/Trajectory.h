#pragma once
// The ballistic arc of a launch along the transform's local +z with local +y as "up", walked in
// steps of horizontal distance and stopped at the first body met in the mask; and its display, a
// preview line with a landing marker.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/projectile/SegmentStrip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Entity.h"

class Trajectory : public engine::Component {
public:
    static constexpr int maxPointCount = 50;

    uint32_t mask = 0;  // collision layers the walk stops at; nothing by default
    float Step = 0.2f;  // horizontal distance between points
    float Angle = 30.0f;  // degrees
    float InitialSpeed = 1.0f;

    // -(the physics world's gravity y): positive under ordinary gravity.
    static float g();
    static float GravityY();

    void Setup(float angle, float initSpeed, float step);
    static float TrajectoryFunction(float x, float angle, float initSpeed);
    static float GetRange(float angle, float initSpeed);
    float GetRange() const { return GetRange(Angle, InitialSpeed); }
    static float GetInitSpeedFromRange(float range, float angle);

    static std::vector<glm::vec3> BuildTrajectory(const engine::SceneObject& t, float angle, float initSpeed,
                                                  float step, int& pointCount, glm::vec3& finalPos,
                                                  glm::vec3& finalNormal, engine::Entity& lastColliderMet,
                                                  uint32_t mask, int maxPoint);
    static bool MeetCollider(glm::vec3 origin, glm::vec3 v, float& length, glm::vec3& hitNormal,
                             engine::Entity& hitCollider, uint32_t mask);

    std::vector<glm::vec3> GetTrajectoryPoints(int& pointCount, glm::vec3& finalPos, glm::vec3& finalNormal) const;
    std::vector<glm::vec3> GetTrajectory(engine::Entity& collider, int& pointCount, glm::vec3& finalPos,
                                         glm::vec3& finalNormal) const;
    void GetTrajectoryInfo(engine::Entity& collider, glm::vec3& finalPos, glm::vec3& finalNormal) const;
};

class TrajectoryDisplay : public engine::Component {
public:
    SegmentStrip Line;  // drawn under this object
    bool showLine = true;
    engine::Ref<engine::SceneObject> DestinationTarget;
    float FinalTargetOffset = 0.05f;

    Trajectory* GetTrajectory();
    void UpdateDisplay();
    void RefreshDisplay(const std::vector<glm::vec3>& points, int pointCount, glm::vec3 finalPos,
                        glm::vec3 finalNormal);
    void SetColor(glm::vec4 c) { Line.colour = c; }
    void SetPannerSpeed(float f) { pannerSpeed = f; }
    void SetActiveDestinationTarget(bool value);
    void UpdateInEditor() { UpdateDisplay(); }
    size_t LinePointCount() const { return linePoints; }

private:
    engine::Ref<Trajectory> trajectory;
    std::vector<glm::vec3> world;
    float pannerSpeed = 0.0f;  // the line material's scroll; the placeholder line does not scroll
    size_t linePoints = 0;
};
