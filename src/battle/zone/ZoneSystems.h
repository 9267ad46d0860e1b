#pragma once
// The protected zone and the pre-zone in front of it, and the shields of shield-bearing enemies.
// Event systems set values and flags; their solvers make the scene calls on the main thread.
#include <vector>

#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/EntityConversion.h"
#include "engine/core/Component.h"
#include "engine/ecs/System.h"

class ProtectedZoneAuthoring : public engine::Component, public IConvertToEntity {
public:
    int damageTaken = 0;
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, ProtectedZone{damageTaken}); }
};

class ProtectedPreZoneAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, ProtectedPreZone{}); }
};

class ShieldTagAuthoring : public engine::Component, public IConvertToEntity {
public:
    bool hitThisFrame = false;
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, ShieldTag{hitThisFrame}); }
};

// Enemies entering the zone add their damage to it (and go when they are made to); enemies
// entering the pre-zone are flagged.
class ProtectedZoneTriggerEventSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* zoneQuery = nullptr;
    engine::EntityQuery* preZoneQuery = nullptr;
};

// The frame's zone damage in one call; enemies flagged at the pre-zone stop and attack.
class ProtectedZoneTriggerSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* zones = nullptr;
    engine::EntityQuery* stoppers = nullptr;
    std::vector<int> damages;
    std::vector<engine::Entity> attackers;
};

class ShieldCollisionEventSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};

// One reaction per shield and frame, however many projectiles touched it.
class ShieldCollisionSolverSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
    std::vector<engine::Entity> hit;
};
