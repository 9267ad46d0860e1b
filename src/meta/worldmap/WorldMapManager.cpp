/*
 * Switches the scene between the battle view and the world map and keeps the map in step with the
 * player's profile. Showing saves the battle fog, swaps cameras and then refreshes the map from
 * the level progression; hiding undoes the swap and restores the saved fog. Set-up runs once, from
 * the first frame or from an earlier show, whichever comes first. After that the navigation's
 * transition events start and stop the agent's run, for as long as this component is enabled.
 */
#include "meta/worldmap/WorldMapManager.h"

#include <cstdlib>
#include <string>

#include <SDL2/SDL_keycode.h>

#include "battle/player/GamePlayerHandler.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBridge.h"
#include "flow/level/GameStartHandler.h"
#include "flow/level/LevelController.h"
#include "meta/worldmap/WardMap.h"

namespace WorldMap {

namespace {
// The hook, when set, decides alone: if it returns false the stored key is not consulted.
bool DeveloperMode() {
    if (WorldMapManager::developerMode) return WorldMapManager::developerMode();
    return engine::KeyValueStore::Default().GetInt("ConsoleDevMode", 0) == 1;
}
}  // namespace

void WorldMapManager::Initialise() {
    if (initialised) return;
    initialised = true;
    if (!player.Get())
        if (GamePlayerHandler* found = engine::FindFirst<GamePlayerHandler>()) player = found;
    if (WMNavigation* nav = navigation.Get()) nav->Initialise();
    Listen();  // the builder may hand the navigation over after the manager was enabled
}

void WorldMapManager::OnFirstFrame() {
    // Read before Initialise(), which sets the flag itself. If ShowWorldMap() ran before this
    // frame, both values are true and the map stays up; otherwise HideWorldMap() brings camera and
    // environment into the hidden state.
    const bool alreadyShown = initialised && IsShown;  // the level driver may come first
    Initialise();
    if (!alreadyShown) HideWorldMap();
}

void WorldMapManager::OnEnabled() {
    // Takes the subscriptions up again after OnDisabled() dropped them. Before set-up there is
    // nothing to do, as Initialise() calls Listen() itself.
    if (initialised) Listen();
}

void WorldMapManager::Listen() {
    WMNavigation* nav = navigation.Get();
    if (!nav) return;
    // The handlers hold a Ref instead of a bare this, so an event that arrives after the manager
    // is gone does nothing.
    engine::Ref<WorldMapManager> self = this;
    walkStart = engine::Subscribe(nav->OnTransitionStart, [self](int, int) {
        if (WorldMapManager* m = self.Get())
            if (auto* a = dynamic_cast<WardMapAgent*>(m->agent.Get())) a->Run();
    });
    walkEnd = engine::Subscribe(nav->OnTransitionEnd, [self](int, int) {
        if (WorldMapManager* m = self.Get())
            if (auto* a = dynamic_cast<WardMapAgent*>(m->agent.Get())) a->Idle();
    });
}

void WorldMapManager::OnDisabled() {
    walkStart.Reset();
    walkEnd.Reset();
}

void WorldMapManager::OnFrame() {
    const engine::Input& input = engine::Input::Main();
    // Keys are tested first, so the hook or the store is asked only on a frame with one of these
    // presses.
    if (!input.GetKeyDown(SDLK_p) && !input.GetKeyDown(SDLK_o) && !input.GetKeyDown(SDLK_a)) return;
    if (!DeveloperMode()) return;
    if (input.GetKeyDown(SDLK_p)) TransitionNext();
    if (input.GetKeyDown(SDLK_o)) ResetToPrevious();
    if (input.GetKeyDown(SDLK_a)) IsShown ? HideWorldMap() : ShowWorldMap();
}

void WorldMapManager::ShowWorldMap() {
    Initialise();
    if (WMCamera* c = camera.Get()) c->SetActive(true);
    if (WMEnvironment* e = environment.Get()) e->SetActive(true);
    IsShown = true;
    if (GamePlayerHandler* p = player.Get())
        if (CameraHandler* cams = p->camHandler.Get()) cams->SetActive(false);
    engine::Fog& fog = engine::RenderEnvironment::Settings().fog;
    // Saved once per showing. A second show without a hide would otherwise store None as the
    // battle mode, and hiding would leave the fog off.
    if (!fogSaved) {
        battleFog = fog.mode;
        fogSaved = true;
    }
    fog.mode = engine::FogMode::None;
    if (GameStartHandler* start = engine::FindFirst<GameStartHandler>())
        start->SetState(GameStartHandler::GameStartState::WorldMap);
    if (LevelController::progression) RefreshWorldMap(*LevelController::progression);
}

void WorldMapManager::HideWorldMap() {
    if (WMCamera* c = camera.Get()) c->SetActive(false);
    if (WMEnvironment* e = environment.Get()) e->SetActive(false);
    IsShown = false;
    // A hide with no show before it, as on the first frame, leaves the fog as it is.
    if (fogSaved) {
        engine::RenderEnvironment::Settings().fog.mode = battleFog;
        fogSaved = false;
    }
    if (GamePlayerHandler* p = player.Get())
        if (CameraHandler* cams = p->camHandler.Get()) cams->SetActive(true);
}

void WorldMapManager::RefreshWorldMap(const LevelProgression& profile) {
    WMNavigation* nav = navigation.Get();
    if (!nav) return;
    nav->Warp(profile.CumulatedLevel());
    nav->RefreshMap(profile);
    // Framing needs the ward map's list of worlds; with another navigation or an empty list the
    // camera keeps its pose.
    if (auto* ward = dynamic_cast<WardMapNavigation*>(nav))
        if (WardMapNodesHandler* handler = ward->nodesHandler.Get(); handler && !handler->worlds.empty()) {
            WardMapWorld* world = handler->World(profile.LastWorld());
            if (!world) {
                // A map drawn with fewer worlds than the game has: frame the last one it has.
                engine::Log::Warning("World map: world " + std::to_string(profile.LastWorld() + 1) +
                                     " is not on the map (" + std::to_string(handler->worlds.size()) +
                                     " worlds); framing the last one");
                // With three worlds on the map and LastWorld() at 5, World(5) is null, the log
                // speaks of world 6 and World(2) is framed.
                world = handler->World(static_cast<int>(handler->worlds.size()) - 1);
            }
            if (world)
                if (WMCamera* c = camera.Get()) c->SetCamera(world->cameraTarget);
        }
    StartRoutine(Intro(profile.LastWorld()));
}

engine::Routine WorldMapManager::Intro(int lastWorld) {
    // Shows the given world and its direct neighbours and hides the rest: 3 shows 2, 3 and 4,
    // while 0 shows 0 and 1.
    if (WMEnvironment* e = environment.Get())
        for (int i = 0; i < static_cast<int>(e->worlds.size()); ++i)
            e->ShowWorld(i, lastWorld == 0 ? i < 2 : std::abs(i - lastWorld) < 2);
    co_await engine::WaitSeconds{1.0};
}

void WorldMapManager::TransitionNext() {
    // Steps from the navigation's own node and leaves the profile alone, so the next
    // RefreshWorldMap() warps back to the profile's level.
    if (WMNavigation* nav = navigation.Get()) nav->Transition(nav->CurrentNodeIndex() + 1, 0.0f);
}

void WorldMapManager::ResetToPrevious() {
    if (WMNavigation* nav = navigation.Get()) nav->Warp(nav->CurrentNodeIndex() - 1);
}

}  // namespace WorldMap
