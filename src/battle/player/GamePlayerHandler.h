#pragma once
// The player as the level loop drives it. Weapons, shooting and death come with the battle;
// until then playing is a flag, and the first touch outside the interface is reported once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class LevelDesign;

class PlayerFirstLevelInput : public engine::Component {
public:
    engine::Event<> OnFirstScreenTouch;  // once, on the first touch outside the interface
    bool touched = false;

protected:
    void OnFrame() override;
};

class PlayerWeapon : public engine::Component {
public:
    int defaultWeapon = 0;
    int currentWeapon = 0;
    void ChangeWeapon(int weapon) { currentWeapon = weapon; }
};

class GamePlayerHandler : public engine::Component {
public:
    engine::Ref<PlayerFirstLevelInput> FirstInput;
    engine::Ref<PlayerWeapon> playerWeapon;
    bool isPlaying = false;

    void StartPlaying(LevelDesign* /*levelDesign*/) { isPlaying = true; }
    void StopPlaying() { isPlaying = false; }

protected:
    void OnCreated() override;
};
