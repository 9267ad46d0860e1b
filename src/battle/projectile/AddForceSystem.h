#pragma once
// The one-shot launch impulse of physics bodies (bombs, physics-impulse shots): applied once, at
// the body's centre, on its first simulation frame.
#include "engine/ecs/System.h"

class AddForceSystem : public engine::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::EntityQuery* query = nullptr;
};
