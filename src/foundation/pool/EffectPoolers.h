#pragma once
// The seven effect rings of the game scene, each reached through its Instance().
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "foundation/pool/BasePooler.h"

// What a damage-number pooler needs of the floating number on its objects.
class IDamageNumber {
public:
    virtual ~IDamageNumber() = default;
    virtual void SetValue(int value) = 0;
    virtual void SetDirection(glm::vec3 direction) = 0;
    virtual void SetDistanceScaleFactor(float value) = 0;
};

class EnemyHitPooler : public CorvaneTools::Core::DesignPatterns::BasePooler<EnemyHitPooler> {
public:
    static constexpr const char* kFullTypeName = "EnemyHitPooler";
};

class PlayerZoneHitPooler : public CorvaneTools::Core::DesignPatterns::BasePooler<PlayerZoneHitPooler> {
public:
    static constexpr const char* kFullTypeName = "PlayerZoneHitPooler";
};

class EnemySlowEffectPooler : public CorvaneTools::Core::DesignPatterns::BasePooler<EnemySlowEffectPooler> {
public:
    static constexpr const char* kFullTypeName = "EnemySlowEffectPooler";
    using BasePooler::CreateInstance;
    engine::SceneObject* CreateInstance(glm::vec3 position, float scale);
};

class GroundImpactPooler : public CorvaneTools::Core::DesignPatterns::BasePooler<GroundImpactPooler> {
public:
    static constexpr const char* kFullTypeName = "GroundImpactPooler";
    using BasePooler::CreateInstance;
    engine::SceneObject* CreateInstance(glm::vec3 position, glm::quat rotation, float size);

protected:
    void OnCreated() override;

private:
    float templateScaleX = 1.0f;  // the template's own x scale, read from a fresh copy
};

class SmallShieldImpactPooler
    : public CorvaneTools::Core::DesignPatterns::BasePooler<SmallShieldImpactPooler> {
public:
    static constexpr const char* kFullTypeName = "SmallShieldImpactPooler";
    using BasePooler::CreateInstance;
    engine::SceneObject* CreateInstance(glm::vec3 position, glm::quat rotation);
};

// Shared by the two number rings: random rising directions handed out in turn, and the camera whose
// distance scales the numbers.
class DamageNumberDirections {
public:
    int directionCount = 15;
    float baseDistance = 150.0f;
    std::vector<glm::vec3> randomDirections;
    int directionCounter = 0;
    engine::Ref<engine::SceneObject> cam;  // the object tagged "MainCamera"

protected:
    void Prepare(const std::vector<engine::Ref<engine::SceneObject>>& ring);
    glm::vec3 NextDirection();
    float DistanceFactor(glm::vec3 position) const;
    static IDamageNumber* NumberOf(engine::SceneObject& obj);
};

class HitDamageNumberPooler : public CorvaneTools::Core::DesignPatterns::BasePooler<HitDamageNumberPooler>,
                              public DamageNumberDirections {
public:
    static constexpr const char* kFullTypeName = "HitDamageNumberPooler";
    using BasePooler::CreateInstance;
    // The damage rounded up; the delay is not used (the number hides itself).
    engine::SceneObject* CreateInstance(glm::vec3 position, float damageValue, std::optional<float> delay);

protected:
    void OnCreated() override;
};

class BlockedDamageTextPooler
    : public CorvaneTools::Core::DesignPatterns::BasePooler<BlockedDamageTextPooler>,
      public DamageNumberDirections {
public:
    static constexpr const char* kFullTypeName = "BlockedDamageTextPooler";
    float minDelayBetweenSpawn = 0.2f;  // seconds of game time
    double lastTimeSpawn = 0.0;

    using BasePooler::CreateInstance;
    // At most one text per minDelayBetweenSpawn; null when rate-limited.
    engine::SceneObject* CreateInstance(glm::vec3 position, float offset);

protected:
    void OnCreated() override;
};
