#pragma once
// The level loop's templates and scene objects: a level design and a spawner group per world of
// the content pack, and the objects of the game scene that run a level.
namespace content {

// Registers "LevelDesign_<World>" and the spawner-group template of every world in the pack's
// world list (the spawners each group has come from SpawnerGroups/<name>).
void RegisterLevelTemplates();

// Adds to the scene being built: the level driver with its colour controller and menus, the
// wave player, the crowd-end check, the game-start state, the player, the spawn markers, the
// touch switch, the entity cleaner and (once for the run) the interface.
void BuildLevelLoopObjects();

}  // namespace content
