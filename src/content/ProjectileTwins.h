#pragma once
// The scene-side looks of the player's projectiles (arrow, nuke bomb, grenade, cannon ball) and the
// air strike's bomber with its salvoes, as placeholder meshes.
#include "foundation/pool/ObjectTemplate.h"
#include "meta/databases/GameEnums.h"

class AirStrike;
class ProjectileSpawner;
class SceneEventHandler;

namespace content {

TemplateRef ArrowTwinTemplate();
TemplateRef NukeTwinTemplate();
TemplateRef GrenadeTwinTemplate();
TemplateRef CanonballTwinTemplate();

// The twin a weapon's shots carry; null for ray-cast weapons (their tracer is enough).
TemplateRef TwinTemplateFor(WeaponType type);
// Makes spawner give its projectiles that twin, pooled.
void UseTwin(ProjectileSpawner& spawner, const TemplateRef& twin);

// The air strike under the hub: three bombers (one per skin), four patterns of six salvoes and
// the timeline that flies the bomber over the field and drops them.
AirStrike& BuildAirStrike(SceneEventHandler& hub);

}  // namespace content
