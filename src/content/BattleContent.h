#pragma once
// The battle's scene pieces: the scene event hub with placeholder effect and dead-body templates,
// the effect rings, the bodies of the field (ground, protected zone), the projectile templates and
// the collision body every enemy carries.
#include "engine/ecs/Entity.h"
#include "engine/ecs/World.h"
#include "flow/levels/EnemyType.h"
#include "foundation/pool/ObjectTemplate.h"

class SceneEventHandler;

namespace content {

// Adds the hub and the effect rings to the scene being built.
SceneEventHandler& BuildBattleEffects();
// Adds the object that makes the field's bodies (ground, protected zone) when the scene starts.
void BuildBattlefieldBodies();

// Projectile templates, one object each for the run (pools and spawners key on them).
TemplateRef ShellTemplate();    // kinematic cannon ball: splash on explosion
TemplateRef GrenadeTemplate();  // physics body with gravity, explodes on the ground
TemplateRef TracerTemplate();   // the ray-cast shot's visual, with its splash data
TemplateRef ArrowTemplate();     // the archers' arrow: falls, sticks in the first soldier it meets
TemplateRef TowerBallTemplate(); // the cannon tower's ball: falls and bursts among the crowd

// The collision body of an enemy of that kind: a trigger capsule that projectiles and the zone see.
void AddEnemyBody(engine::Entity entity, engine::World& world, EnemyType type);

}  // namespace content
