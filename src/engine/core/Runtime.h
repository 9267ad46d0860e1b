#pragma once
// Lifetime of scene objects and components, and the whole-process state.
//
// Destroy is deferred: the object stays usable and is still found by look-ups until the
// end of the frame, flagged by IsDestroying(); then its subtree goes: OnDisabled on every
// enabled component, then OnDestroyed on every created one, then the memory, and every
// Ref to them reads empty. DestroyImmediate does the same at once; it is for tools, tests
// and set-up code, never for a component's own callbacks on itself.
#include <cstddef>

namespace engine {

class SceneObject;
class Component;

void Destroy(SceneObject& object);
void Destroy(Component& component);
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

// The object (a root) survives every scene swap from now on. A child is refused with a
// warning: keep its root instead.
void KeepAcrossLoads(SceneObject& object);

class Runtime {
public:
    // Destroys every object (kept ones too) with their callbacks; for the end of the program.
    static void Shutdown();
    // Shutdown, then everything back to the state of a new process: time, clock, frame
    // hooks, routines, build list, load queue, before-first-scene hooks and the quit flag.
    // The singleton registries stay (they are declarations), but may run again.
    static void ResetForTests();

    static std::size_t LiveObjectCount();
    static std::size_t LiveComponentCount();
};

}  // namespace engine
