#pragma once
// The level loop's templates and scene objects: a level design and a spawner group per world of
// the content pack, and the objects of the game scene that run a level.
#include "flow/levels/EnemyType.h"
#include "foundation/pool/ObjectTemplate.h"

class LevelController;

namespace content {

// Registers "LevelDesign_<World>" and the spawner-group template of every world in the pack's
// world list (the spawners each group has come from SpawnerGroups/<name>).
void RegisterLevelTemplates();

// The entity template of one enemy kind, as the world's spawners use it.
TemplateRef EnemyTemplateFor(EnemyType type);

// Adds to the game scene being built: the level driver with its colour controller, the wave
// player, the crowd-end check, the game-start state, the spawn markers and the entity cleaner.
// The interface, the touch switch, the player and the game starter come with the scene.
LevelController& BuildLevelLoopObjects();

// The game scene without the start-up path (no profile loading, no consent): the interface,
// touch input, a player, the level loop, and a starter that begins the level on the first
// frame. For tests and benches; the driver's records are whatever LevelController::progression holds.
void BuildStandaloneLevelScene();

}  // namespace content
