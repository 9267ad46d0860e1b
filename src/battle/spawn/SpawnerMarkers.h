#pragma once
// Scene markers placing the crowds: one of each in the battle scene.
#include "engine/core/Component.h"

class EnemySpawnOriginTag : public engine::Component {};  // centre of every enemy wave
class EnemyTargetTag : public engine::Component {};       // where enemies run to
class AllySpawnOriginTag : public engine::Component {};   // centre of every ally wave
