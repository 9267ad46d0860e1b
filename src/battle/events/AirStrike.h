#pragma once
// The air strike the hub launches for the bombing weapon and the battle bonus.
#include "engine/core/Component.h"
#include "meta/databases/GameEnums.h"

class ProjectileSpawner;

class AirStrike : public engine::Component {
public:
    virtual void LaunchBomb(ProjectileSpawner* /*spawner*/, int /*level*/, WeaponSkin /*skin*/) {}
};
