#pragma once
// The world map in the game scene, next to the battlefield: showing it switches to the map's
// camera, turns the fog off and sets the game-start state; hiding it gives the battle view back.
// Nothing of it is saved: every show rebuilds it from the profile.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSettings.h"
#include "meta/worldmap/WMNavigation.h"

class GamePlayerHandler;
class LevelProgression;

namespace WorldMap {

class WorldMapManager : public engine::Component {
public:
    engine::Ref<WMCamera> camera;
    engine::Ref<WMAgent> agent;
    engine::Ref<WMNavigation> navigation;
    engine::Ref<WMEnvironment> environment;
    bool IsShown = false;
    engine::Ref<GamePlayerHandler> player;

    // The developer keys (P walk on, O back one node, A show or hide) act only when this says
    // so; by default the console's persistent "ConsoleDevMode" key.
    static inline std::function<bool()> developerMode;

    void ShowWorldMap();
    void HideWorldMap();
    void RefreshWorldMap(const LevelProgression& profile);
    static int GetIndexFromWorld(int level, int world) { return level + world * 8; }
    void TransitionNext();
    void ResetToPrevious();
    WMNavigation* Navigation() const { return navigation.Get(); }

protected:
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Initialise();
    void Listen();
    engine::Routine Intro(int lastWorld);
    bool initialised = false;
    engine::FogMode battleFog = engine::FogMode::None;
    bool fogSaved = false;
    engine::Subscription walkStart, walkEnd;
};

}  // namespace WorldMap

using WorldMap::WorldMapManager;
