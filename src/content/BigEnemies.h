#pragma once
// The big enemies and the flying chest: hybrid templates (an entity that marches and takes the hits,
// a scene agent with a rigid-part placeholder model, its animator and a world-space health gauge)
// and the spawner the flying chest comes from.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "flow/levels/EnemyType.h"
#include "foundation/pool/ObjectTemplate.h"

class HybridEnemySpawner;
class SceneEventHandler;

namespace content {

// Big-enemy model states "walk", "idle", "attack" (raises "Attack" once per blow) and "dead";
// triggers "attack" and "dead".
std::shared_ptr<const engine::AnimatorController> BigEnemyAnimator();

// The rigid-part figure under root ("Model", scaled by size, with "Body" and its joints): torso and
// arms in skin, head and legs in metal, an animator on the model bound to the joints. The giant ally
// wears it too.
engine::SceneObject& BuildBigFigure(engine::SceneObject& root, float size, glm::vec4 skin, glm::vec4 metal,
                                    std::shared_ptr<const engine::AnimatorController> controller);

// The agent object of a big kind (HalfBoss, Catapult, Boss); the Catapult carries dynamite.
TemplateRef BigEnemyAgentTemplate(EnemyType type);
// The wave template of a big kind: its hybrid authoring and its body.
TemplateRef HybridEnemyTemplate(EnemyType type, float moveSpeed, int health);

TemplateRef FlyingChestAgentTemplate();
TemplateRef FlyingChestTemplate();
// The chest's spawner under parent, handed to the hub.
HybridEnemySpawner& BuildFlyingChestSpawner(engine::SceneObject& parent, SceneEventHandler& hub);

}  // namespace content
