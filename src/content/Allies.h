#pragma once
// The allies' scene pieces: the knight, archer and giant templates and their spawners under the
// player, the arrows the archers loose, and what each level design holds for the allies (the cannon
// tower, the barriers in front of the wall, the giant's waypoints). Tower and barriers start hidden;
// the level design shows them when they are owned, and a barrier becomes an entity where it stands
// on its first shown frame.
#include "foundation/pool/ObjectTemplate.h"

namespace engine {
class SceneObject;
}
class LevelDesign;
class PlayerAllies;
class ProjectileSpawner;
class SceneEventHandler;

namespace content {

TemplateRef KnightTemplate();
TemplateRef ArcherTemplate();
TemplateRef GiantAgentTemplate();
TemplateRef GiantTemplate();

// The three troop spawners under the player, handed to its allies record with their formations.
void BuildAllySpawners(engine::SceneObject& player, PlayerAllies& allies);
// The spawner the archers' arrows come from, handed to the hub.
ProjectileSpawner& BuildArrowSpawner(engine::SceneObject& parent, SceneEventHandler& hub);
// The tower, the barriers and the waypoints of one level design.
void BuildLevelAllies(engine::SceneObject& root, LevelDesign& design);

}  // namespace content
