/*
 * Prepares a scene in two stages. OnCreated finds the loader and the player, creating the player
 * if needed, and puts it at the spawn point. LoadGame then starts the loader, the player, the
 * scene's own managers and finally the self-starting behaviours.
 */
#include "flow/scenes/SceneStarter.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/player/PlayerHandler.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "flow/scenes/SceneLoader.h"
#include "foundation/utils/AutoBehaviour.h"

void SceneStarter::OnCreated() {
    sceneManager = engine::FindFirst<SceneLoader>();
    if (engine::FindFirst<PlayerHandler>() == nullptr && playerTemplate) playerTemplate();
    // Searched again because the template's result is not used; this picks up a player it has just
    // created.
    playerHandler = engine::FindFirst<PlayerHandler>();
    if (playerHandler) SetPlayerAtSpawn();
}

void SceneStarter::SetPlayerAtSpawn() {
    // Allows a call at a time when the stored handle is empty or its player is gone.
    if (!playerHandler) playerHandler = engine::FindFirst<PlayerHandler>();
    PlayerHandler* player = playerHandler.Get();
    if (player == nullptr) return;
    if (engine::SceneObject* spawn = engine::FindWithTag("Respawn"))
        player->Host().SetPositionAndRotation(spawn->Position(), spawn->Rotation());
    else
        player->Host().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void SceneStarter::LoadGame() {
    if (SceneLoader* loader = sceneManager.Get())
        loader->Initialise();
    else
        engine::Log::Error("SceneStarter: no SceneLoader in the loaded scenes; the scene starts without one");
    if (PlayerHandler* player = playerHandler.Get()) player->Initialise();
    // Comes after the player's Initialise, so a derived starter can use an initialised player, and
    // before the behaviours, which can then rely on the managers.
    InitManagers();
    CustomLoad();
    for (Tinkerkit::AutoBehaviour* behaviour : engine::FindAll<Tinkerkit::AutoBehaviour>())
        behaviour->AutoInitialise();
}
