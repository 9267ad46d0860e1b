#pragma once
// The game scene's hub for battle events raised from entity systems and agents. Only the calls
// the player makes so far: the protected zone it registers and the air strike.
#include "battle/player/PlayerProtectedZone.h"
#include "engine/core/Ref.h"
#include "foundation/core/singletons/Singleton.h"
#include "meta/databases/GameEnums.h"

class ProjectileSpawner;

class SceneEventHandler : public CorvaneTools::Core::DesignPatterns::Singleton<SceneEventHandler> {
public:
    static constexpr const char* kFullTypeName = "SceneEventHandler";
    // One per game scene; between scenes there is none.
    static constexpr CorvaneTools::Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        CorvaneTools::Core::DesignPatterns::KeepAcrossLoadsMode::Disable,
        CorvaneTools::Core::DesignPatterns::MultipleInstanceMode::Ignore,
        CorvaneTools::Core::DesignPatterns::AutoCreateMode::Disable,
        CorvaneTools::Core::DesignPatterns::DestroyMode::Component};

    engine::Ref<PlayerProtectedZone> ProtectedZone;  // set by the player when it starts

    // The strike itself is a scene-side bomber; here the order is only counted.
    void CallAirStrike(ProjectileSpawner* spawner, int level, WeaponSkin skin) {
        (void)spawner;
        (void)level;
        (void)skin;
        ++airStrikesCalled;
    }
    int airStrikesCalled = 0;
};
