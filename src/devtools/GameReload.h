#pragma once
// The developer tools' way back into the game: empty the pools and the entity world, then
// load the game scene afresh, as the level driver does between levels.
namespace devtools {

void ReloadGameScene();

}  // namespace devtools
