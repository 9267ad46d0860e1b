/*
 * Clears the level controller's state, if one is found, before loading the GAME scene.
 */
#include "devtools/GameReload.h"

#include "engine/core/Find.h"
#include "flow/level/LevelController.h"
#include "flow/scenes/SceneLoader.h"

namespace devtools {

void ReloadGameScene() {
    if (LevelController* level = engine::FindFirst<LevelController>()) level->ClearAll();
    SceneLoader::Load(SceneLoader::GameScene::GAME);
}

}  // namespace devtools
