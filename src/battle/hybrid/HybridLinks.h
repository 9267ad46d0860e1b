#pragma once
// Links between entities and scene objects, held by the entity as managed components.
#include "battle/agents/SingleAgent.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct HybridEnemyLink {
    engine::Ref<SingleEnemy> linkedMono;
};

struct HybridAllyLink {
    engine::Ref<SingleAlly> linkedMono;
};

struct HybridBarrierLink {
    engine::Ref<BarrierAlly> linkedMono;
};

// The scene object an entity stands for (a shield's object, for instance).
struct MonoSyncRef {
    engine::Ref<engine::SceneObject> target;
};

// A scene object bound to an entity; the removal pass calls Remove before it destroys the entity.
struct MonoSyncTransform {
    engine::Ref<engine::SceneObject> target;
    bool destroyOnRemoval = true;
    bool usePooling = false;  // hand it back to its pool rather than destroying it
    void Remove() const;
};
