#include "battle/hybrid/HybridLinks.h"

#include "engine/core/Runtime.h"
#include "foundation/pool/Stockpile.h"

void MonoSyncTransform::Remove() const {
    engine::SceneObject* obj = target.Get();
    if (forceDestroyOnLinkedEntityDisposal && obj) {
        // The pool destroys outright what it did not hand out.
        if (usePooling)
            CorvaneTools::Stockpile::Stockpile::Destroy(obj);
        else
            engine::Destroy(*obj);
        return;
    }
    if (OnLinkedEntityDestroyed.HasSubscribers()) OnLinkedEntityDestroyed.Invoke();
}
