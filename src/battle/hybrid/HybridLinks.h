#pragma once
// Links between entities and scene objects, held by the entity as managed components: which scene
// object follows the entity (or which one it follows), and the agent the entity systems call.
#include "battle/agents/SingleAlly.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

template <class T>
struct HybridAgentLink {
    engine::Ref<T> linkedMono;
};

struct HybridEnemyLink : HybridAgentLink<SingleEnemy> {};
struct HybridAllyLink : HybridAgentLink<SingleAlly> {};
struct HybridBarrierAllyLink : HybridAgentLink<BarrierAlly> {};

// The scene object an entity follows (a shield's object, for instance).
struct MonoSyncRef {
    engine::Ref<engine::SceneObject> target;
};

// A scene object that follows its entity; the removal pass calls Remove before it destroys the
// entity.
struct MonoSyncTransform {
    engine::Ref<engine::SceneObject> target;
    bool forceDestroyOnLinkedEntityDisposal = true;
    bool usePooling = false;  // hand it back to its pool rather than destroying it
    engine::Event<> OnLinkedEntityDestroyed;  // raised instead when the object is kept

    // Destroys (or pools) the object when asked to and it still exists; otherwise tells whoever
    // listens that the entity is going.
    void Remove() const;
};
