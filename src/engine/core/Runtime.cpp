// The runtime: lifecycle of components, destruction, kept objects, look-ups, scenes,
// quitting and the reset for tests.
// [SECTION] State
// [SECTION] Lifecycle
// [SECTION] Component
// [SECTION] Destruction
// [SECTION] Look-ups
// [SECTION] Scenes
// [SECTION] Frame entry points
// [SECTION] Application and reset
#include "engine/core/Runtime.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/internal/RuntimeAccess.h"
#include "engine/core/internal/RuntimeState.h"
#include "engine/routine/internal/RoutineScheduler.h"
#include "engine/time/FrameLoop.h"

namespace engine {

void ResetTimeForTests();       // Time.cpp
void ResetFrameLoopForTests();  // FrameLoop.cpp

// Moves a load operation through its stages: SetUp when it is queued, Advance once a frame while
// it is first in line, Finish after the swap.
struct SceneLoadAccess {
    static void SetUp(SceneLoadOperation& op, int index, int frames) {
        op.buildIndex = index;
        op.framesNeeded = frames;
    }
    // One frame of loading; returns whether the scene may be swapped in now.
    static bool Advance(SceneLoadOperation& op) {
        // With 3 frames needed, progress reads about 0.3, 0.6, then 0.9. With 0 needed the first
        // call already counts as loaded, so the division by framesNeeded is never reached.
        if (op.framesLoaded < op.framesNeeded) ++op.framesLoaded;
        // Exactly 0.9 once loaded: callers compare against it.
        op.progress = op.framesLoaded >= op.framesNeeded
                          ? 0.9f
                          : 0.9f * static_cast<float>(op.framesLoaded) / static_cast<float>(op.framesNeeded);
        return op.framesLoaded >= op.framesNeeded && op.allowSceneActivation;
    }
    // Called after the new scene has been activated, so callbacks that run during the swap still
    // see done as false.
    static void Finish(SceneLoadOperation& op) {
        op.progress = 1.0f;
        op.done = true;
    }
};

namespace detail {

// [SECTION] State

// Leaked on purpose: components may still be alive at exit, and their destructors
// must not run after other statics are gone.
RuntimeState& State() {
    static RuntimeState& state = *new RuntimeState();
    return state;
}

// An object slot holds the owning pointer, so releasing the slot deletes the object. A handle
// whose generation has moved on finds nothing and gives nullptr.
SceneObject* ResolveSceneObject(std::uint32_t slot, std::uint32_t generation) {
    std::unique_ptr<SceneObject>* found = State().objects.Find(slot, generation);
    return found != nullptr ? found->get() : nullptr;
}

// A component slot holds a plain pointer; the host's component list owns the component. Releasing
// the slot only makes old Refs read empty.
Component* ResolveComponent(std::uint32_t slot, std::uint32_t generation) {
    Component** found = State().components.Find(slot, generation);
    return found != nullptr ? *found : nullptr;
}

namespace {
// Lists a parent before its children. DestroyNow walks the list backwards to delete children
// first.
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.Children()) CollectSubtree(*child, out);
}
}  // namespace

// [SECTION] Lifecycle

void RuntimeAccess::Attach(SceneObject& host, std::unique_ptr<Component> owned) {
    // The component is registered, placed in the order and handed to its host before any callback
    // runs, so OnCreated already finds it fully attached.
    RuntimeState& state = State();
    Component& c = *owned;
    c.host = &host;
    auto handle = state.components.Insert(&c);
    c.slot = handle.slot;
    c.generation = handle.generation;
    c.orderIndex = static_cast<std::uint32_t>(state.componentOrder.size());
    state.componentOrder.push_back(&c);
    host.components.push_back(std::move(owned));
    // Made only after slot and generation are set, since a Ref copies them. It is needed because
    // OnCreated may destroy the component, and c would then dangle.
    Ref<Component> ref(&c);
    if (state.buildingScene) {
        state.addedWhileBuilding.push_back(ref);  // created with the rest of the scene
        return;
    }
    CreateIfReady(c);
    if (Component* alive = ref.Get()) Refresh(*alive);
}

// OnCreated runs once in a component's life, and not before its host is active. The flag is set
// before the call, so a callback that switches the host off and on does not run it again.
void RuntimeAccess::CreateIfReady(Component& c) {
    if (c.created || State().buildingScene || !HostActive(c)) return;
    c.created = true;
    c.OnCreated();
}

// Brings OnEnabled/OnDisabled in line with the component's current state; idempotent.
void RuntimeAccess::Refresh(Component& c) {
    bool shouldBeLive = c.created && c.enabled && HostActive(c);
    if (shouldBeLive && !c.live) {
        // live changes before the callback. If OnEnabled disables its own component, the nested
        // Refresh sees live as true and calls OnDisabled, which keeps the two calls paired.
        c.live = true;
        // Enabling, disabling and enabling again before the first frame leaves one queue entry,
        // because firstFrameQueued stays set until the queue is worked through.
        if (!c.started && !c.firstFrameQueued) {
            c.firstFrameQueued = true;
            State().firstFrameQueue.emplace_back(&c);
        }
        c.OnEnabled();
    } else if (!shouldBeLive && c.live) {
        c.live = false;
        c.OnDisabled();
    }
}

namespace {
// Recomputes the active state downwards and records the objects that changed, parents first. It
// stops where the state stays the same, since nothing below can change then: a child switched off
// by its own flag is skipped when its parent goes inactive.
template <typename SetFlag>
void PropagateActive(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed,
                     SetFlag set) {
    bool now = parentActive && object.ActiveSelf();
    if (now == object.ActiveInHierarchy()) return;
    set(object, now);
    changed.push_back(&object);
    for (SceneObject* child : object.Children()) PropagateActive(*child, now, changed, set);
}
}  // namespace

namespace {
// Scratch lists by nesting depth (an OnEnabled may switch other objects): once warm, switching
// pooled objects on and off allocates nothing.
struct HierarchyScratch {
    std::vector<SceneObject*> changed;
    std::vector<Ref<Component>> affected;
};
// Borrows one pair of lists for the length of a HierarchyChanged call. A nested call finds depth
// one higher and gets its own pair, so it cannot clear lists the outer call is still reading. The
// pairs sit behind unique_ptr so that growing levels does not move them.
struct ScratchLevel {
    static inline std::vector<std::unique_ptr<HierarchyScratch>> levels;
    static inline size_t depth = 0;
    HierarchyScratch& lists;
    ScratchLevel() : lists(Take()) {}
    ~ScratchLevel() { --depth; }
    static HierarchyScratch& Take() {
        if (depth == levels.size()) levels.push_back(std::make_unique<HierarchyScratch>());
        HierarchyScratch& s = *levels[depth++];
        s.changed.clear();
        s.affected.clear();
        return s;
    }
};
}  // namespace

// Applies a change of active state to the whole subtree in two steps: first all flags are updated,
// then the callbacks run. A callback therefore sees the final state of the hierarchy, not a
// half-switched one.
void RuntimeAccess::HierarchyChanged(SceneObject& top) {
    ScratchLevel scratch;
    std::vector<SceneObject*>& changed = scratch.lists.changed;
    bool parentActive = top.parent == nullptr || top.parent->activeInHierarchy;
    PropagateActive(top, parentActive, changed, [](SceneObject& o, bool v) { o.activeInHierarchy = v; });
    if (changed.empty()) return;

    // Collected as Refs before the first callback, because a callback may destroy objects or
    // components further down the list.
    std::vector<Ref<Component>>& affected = scratch.lists.affected;
    for (SceneObject* object : changed)
        for (const auto& component : object->components) affected.emplace_back(component.get());
    if (top.activeInHierarchy) {
        // First activation of a host: every OnCreated before any OnEnabled, as in a scene load.
        for (const Ref<Component>& ref : affected)
            if (Component* c = ref.Get()) CreateIfReady(*c);
    }
    // The Ref is resolved again after Refresh, since OnEnabled or OnDisabled may have destroyed
    // the component.
    for (const Ref<Component>& ref : affected) {
        if (Component* c = ref.Get()) Refresh(*c);
        // Routines belong to active hosts only.
        if (Component* c = ref.Get(); c != nullptr && !c->host->activeInHierarchy) StopRoutinesOf(*c);
    }
}

// The whole subtree carries the flag.
void RuntimeAccess::SetKept(SceneObject& object, bool kept) {
    object.kept = kept;
    for (SceneObject* child : object.children) SetKept(*child, kept);
}

void RuntimeAccess::Keep(SceneObject& object) {
    if (object.parent != nullptr) {
        Log::Warning("KeepAcrossLoads: \"" + object.name + "\" is not a root object; keep its root instead");
        return;
    }
    if (object.kept || object.tearingDown) return;
    // Moving the root to keptRoots is what saves it: ActivateScene destroys the objects in
    // sceneRoots only.
    std::erase(State().sceneRoots, &object);
    State().keptRoots.push_back(&object);
    SetKept(object, true);
}

// [SECTION] Destruction

void RuntimeAccess::RequestDestroy(SceneObject& object) {
    if (object.tearingDown) return;
    object.destroyRequested = true;
    State().pendingDestroys.push_back({Ref<SceneObject>(&object), {}});
}

void RuntimeAccess::RequestDestroy(Component& component) {
    if (component.tearingDown) return;
    component.destroyRequested = true;
    // A pending entry has one of its two Refs set; the other stays empty, which tells
    // RunPendingDestroys what to destroy.
    State().pendingDestroys.push_back({{}, Ref<Component>(&component)});
}

// Takes a component down in a fixed order: OnDisabled, its routines, OnDestroyed, then its slot
// and memory. OnDestroyed is skipped for a component that never had OnCreated. The Ref is checked
// between steps because a callback may destroy the host, and the component with it.
void RuntimeAccess::DestroyNow(Component& c) {
    if (c.tearingDown) return;
    c.tearingDown = true;
    Ref<Component> ref(&c);
    Refresh(c);  // OnDisabled when it was enabled
    if (Component* alive = ref.Get()) StopRoutinesOf(*alive);
    if (Component* alive = ref.Get(); alive != nullptr && alive->created) alive->OnDestroyed();
    Component* alive = ref.Get();
    if (alive == nullptr) return;
    RuntimeState& state = State();
    // Stopped a second time to catch routines begun inside OnDestroyed.
    StopRoutinesOf(*alive);
    // The entry is set to null, not erased: a frame pass may be walking this vector by index, and
    // erasing would shift components it has yet to reach. SqueezeOrders closes the gaps later.
    state.componentOrder[alive->orderIndex] = nullptr;
    state.orderHasHoles = true;
    state.components.Release(alive->slot);
    auto& list = alive->host->components;
    auto it = std::find_if(list.begin(), list.end(), [alive](const auto& p) { return p.get() == alive; });
    if (it != list.end()) list.erase(it);  // deletes it
}

// Destroys an object with everything below it. Callbacks run first, while the whole subtree still
// exists, and memory is freed afterwards.
void RuntimeAccess::DestroyNow(SceneObject& top) {
    if (top.tearingDown) return;
    Ref<SceneObject> topRef(&top);
    std::vector<SceneObject*> subtree;
    CollectSubtree(top, subtree);
    // The whole subtree is marked before the first callback, so a callback that destroys one of
    // these objects directly returns at once instead of deleting it under the loops below.
    for (SceneObject* object : subtree) object->tearingDown = true;
    std::vector<Ref<Component>> affected;
    for (SceneObject* object : subtree)
        for (const auto& component : object->components) affected.emplace_back(component.get());
    for (const Ref<Component>& ref : affected) {
        if (Component* c = ref.Get()) Refresh(*c);  // OnDisabled on the enabled ones
        if (Component* c = ref.Get()) StopRoutinesOf(*c);
    }
    // A separate pass, so that the OnDisabled calls for the collected components come before the
    // first OnDestroyed. The tearingDown check skips a component whose own destruction is already
    // under way.
    for (const Ref<Component>& ref : affected) {
        Component* c = ref.Get();
        if (c != nullptr && c->created && !c->tearingDown) {
            c->tearingDown = true;
            c->OnDestroyed();
        }
    }
    // The mark on top stops a nested call for top itself, but a callback that destroys one of its
    // ancestors still takes top along.
    if (!topRef) return;  // a callback destroyed it already

    RuntimeState& state = State();
    if (top.parent != nullptr) {
        std::erase(top.parent->children, &top);
        top.parent = nullptr;
    } else {
        // A root sits in one of two lists, and its kept flag tells which.
        std::erase(RootsOf(top.kept), &top);
    }
    // Callbacks may have added children or components: take the subtree again.
    subtree.clear();
    CollectSubtree(top, subtree);
    // Backwards means children before parents, so no object is deleted while entries for its
    // descendants are still to be read.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject& object = **it;
        for (const auto& component : object.components) {
            Component& c = *component;
            StopRoutinesOf(c);
            state.componentOrder[c.orderIndex] = nullptr;
            state.components.Release(c.slot);
        }
        state.objectOrder[object.orderIndex] = nullptr;
        state.orderHasHoles = true;
        state.objects.Release(object.slot);  // deletes the object and its components
    }
}

}  // namespace detail

using detail::RuntimeAccess;
using detail::RuntimeState;
using detail::State;

// Deferred: the object stays usable until the end of the frame, while IsDestroying already answers
// true.
void Destroy(SceneObject& object) {
    RuntimeAccess::RequestDestroy(object);
}
void Destroy(Component& component) {
    RuntimeAccess::RequestDestroy(component);
}
// Callbacks and deletion happen before this returns, so pointers and references to the object are
// dead afterwards; a Ref reads empty.
void DestroyImmediate(SceneObject& object) {
    RuntimeAccess::DestroyNow(object);
}
void DestroyImmediate(Component& component) {
    RuntimeAccess::DestroyNow(component);
}
void KeepAcrossLoads(SceneObject& object) {
    RuntimeAccess::Keep(object);
}

// [SECTION] Component

Component::~Component() = default;

SceneObject& Component::Host() const {
    ENGINE_ASSERT(host != nullptr, "Host() of a component that was never added");
    return *host;
}

const std::string& Component::Name() const {
    return Host().Name();
}

// Before the component has a host only the flag is stored, and Attach acts on it later. Setting
// the same value again calls nothing.
void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (host != nullptr) RuntimeAccess::Refresh(*this);
}

// True from the moment a destroy is requested, for the component itself or through its host.
bool Component::IsDestroying() const {
    return destroyRequested || tearingDown || (host != nullptr && host->IsDestroying());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return detail::StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    detail::StopRoutine(*this, handle);
}
void Component::StopAllRoutines() {
    detail::StopRoutinesOf(*this);
}

// [SECTION] Look-ups

namespace detail {
const std::vector<Component*>& ComponentOrder() {
    return State().componentOrder;
}

// Components already on their way out are not found, even with includeInactive.
bool IsFindable(const Component& component, bool includeInactive) {
    if (RuntimeAccess::Gone(component)) return false;
    return includeInactive || RuntimeAccess::HostActive(component);
}

namespace {
// Null entries are normal here: they are the holes that destroyed objects leave until the next
// squeeze.
bool ObjectFindable(const SceneObject* object, bool includeInactive) {
    if (object == nullptr || RuntimeAccess::Gone(*object)) return false;
    return includeInactive || object->ActiveInHierarchy();
}
}  // namespace
}  // namespace detail

// Looks through all objects on each call and returns the first match in objectOrder, or nullptr.
SceneObject* FindByName(std::string_view name, FindOptions options) {
    for (SceneObject* object : State().objectOrder)
        if (detail::ObjectFindable(object, options.includeInactive) && object->Name() == name) return object;
    return nullptr;
}

SceneObject* FindWithTag(std::string_view tag, FindOptions options) {
    for (SceneObject* object : State().objectOrder)
        if (detail::ObjectFindable(object, options.includeInactive) && object->CompareTag(tag)) return object;
    return nullptr;
}

std::vector<SceneObject*> FindAllWithTag(std::string_view tag, FindOptions options) {
    std::vector<SceneObject*> result;
    for (SceneObject* object : State().objectOrder)
        if (detail::ObjectFindable(object, options.includeInactive) && object->CompareTag(tag))
            result.push_back(object);
    return result;
}

// Returns a copy, scene roots first and kept ones after, so the caller may destroy objects while
// walking it.
std::vector<SceneObject*> RootObjects() {
    std::vector<SceneObject*> result = State().sceneRoots;
    result.insert(result.end(), State().keptRoots.begin(), State().keptRoots.end());
    return result;
}

// [SECTION] Scenes

namespace {

bool InBuild(int index) {
    return index >= 0 && index < static_cast<int>(State().buildList.size());
}

void LogNotInBuild(const char* what, int index) {
    Log::Error(std::string(what) + ": scene index " + std::to_string(index) + " is not in the build (count " +
               std::to_string(State().buildList.size()) + ")");
}

// Puts the load at the back of the queue. The first load also runs the before-first-scene hooks,
// here at the time of the request and not at the swap.
std::shared_ptr<SceneLoadOperation> QueueLoad(int index, int frames) {
    Scenes::RunBeforeFirstSceneHooks();
    auto op = std::make_shared<SceneLoadOperation>();
    SceneLoadAccess::SetUp(*op, index, frames);
    State().loads.push_back(op);
    return op;
}

// Everything not kept goes, then the new scene is built; its components are created
// together once it is complete, then enabled.
void ActivateScene(int index) {
    RuntimeState& state = State();
    // Copied as Refs because DestroyNow erases from sceneRoots, and a callback may destroy another
    // root before the loop reaches it.
    std::vector<Ref<SceneObject>> old(state.sceneRoots.begin(), state.sceneRoots.end());
    for (const Ref<SceneObject>& ref : old)
        if (SceneObject* object = ref.Get()) RuntimeAccess::DestroyNow(*object);

    // Index and name change before the builder runs, so code in the builder already reads the new
    // scene.
    state.activeSceneIndex = index;
    state.activeSceneName = state.buildList[static_cast<std::size_t>(index)].name;
    // A copy, so the builder stays valid while it runs even if it changes the build list.
    SceneBuilder builder = state.buildList[static_cast<std::size_t>(index)].builder;
    // While this is set, Attach only collects new components. It must be cleared before the loops
    // below, as CreateIfReady does nothing while a scene is being built.
    state.buildingScene = true;
    if (builder) builder();
    state.buildingScene = false;
    std::vector<Ref<Component>> added = std::move(state.addedWhileBuilding);
    state.addedWhileBuilding.clear();
    // Two loops, so that each OnEnabled can rely on the scene's other active components having had
    // OnCreated.
    for (const Ref<Component>& ref : added)
        if (Component* c = ref.Get()) RuntimeAccess::CreateIfReady(*c);
    for (const Ref<Component>& ref : added)
        if (Component* c = ref.Get()) RuntimeAccess::Refresh(*c);
}

}  // namespace

void Scenes::SetBuildList(std::vector<SceneBuildEntry> entries) {
    State().buildList = std::move(entries);
}

// Returns the new entry's index, which LoadScene takes: the third entry added gets 2.
int Scenes::AddToBuild(std::string name, SceneBuilder builder) {
    State().buildList.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(State().buildList.size()) - 1;
}

int Scenes::BuildCount() {
    return static_cast<int>(State().buildList.size());
}

// An index outside the build list gives an empty string and logs nothing.
std::string Scenes::BuildName(int index) {
    return InBuild(index) ? State().buildList[static_cast<std::size_t>(index)].name : std::string();
}

// Needs no loading frames, so the swap comes at the end of the current frame, unless earlier loads
// are still queued ahead of it.
void Scenes::LoadScene(int index) {
    if (!InBuild(index)) return LogNotInBuild("LoadScene", index);
    QueueLoad(index, 0);
}

// Returns nullptr for an index outside the build list, so callers must check before using the
// operation.
std::shared_ptr<SceneLoadOperation> Scenes::LoadSceneAsync(int index) {
    if (!InBuild(index)) {
        LogNotInBuild("LoadSceneAsync", index);
        return nullptr;
    }
    return QueueLoad(index, State().asyncLoadFrames);
}

void Scenes::LoadSceneImmediate(int index) {
    if (!InBuild(index)) return LogNotInBuild("LoadSceneImmediate", index);
    if (FrameLoop::IsRunningFrame()) {
        // Swapping under the frame's callbacks would delete objects still on the call stack.
        Log::Warning("LoadSceneImmediate inside a frame: scene " + std::to_string(index) +
                     " swaps at the end of the frame instead");
        QueueLoad(index, 0);
        return;
    }
    RunBeforeFirstSceneHooks();
    ActivateScene(index);
}

// Negative counts become 0. Loads already queued keep the count they were given.
void Scenes::SetAsyncLoadFrames(int frames) {
    State().asyncLoadFrames = std::max(0, frames);
}
bool Scenes::IsLoading() {
    return !State().loads.empty();
}
int Scenes::ActiveSceneIndex() {
    return State().activeSceneIndex;
}
std::string Scenes::ActiveSceneName() {
    return State().activeSceneName;
}

// A hook added after the hooks have run is stored but not called.
void Scenes::AddBeforeFirstSceneHook(std::string name, std::function<void()> hook) {
    State().beforeFirstScene.push_back({std::move(name), std::move(hook)});
}

void Scenes::RunBeforeFirstSceneHooks() {
    RuntimeState& state = State();
    if (state.beforeFirstSceneRan) return;
    // Set before anything runs, because a hook that loads a scene comes back into this function.
    state.beforeFirstSceneRan = true;
    SingletonRegistry::RunAll();
    // Singletons are set up before the hooks. The size is read on each turn, so a hook added by
    // another hook runs in the same pass.
    for (std::size_t i = 0; i < state.beforeFirstScene.size(); ++i) {
        std::function<void()> hook = state.beforeFirstScene[i].hook;  // a hook may add hooks
        if (hook) hook();
    }
}

// [SECTION] Frame entry points

namespace detail {

template <void (Component::*Callback)()>
void RuntimeAccess::ForEachStarted() {
    RuntimeState& state = State();
    // Components added during the pass join next frame.
    std::size_t count = state.componentOrder.size();
    // Walked by index because a callback may add components and make the vector reallocate. Each
    // entry is checked when its turn comes, so one disabled or destroyed earlier in the pass is
    // skipped.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.componentOrder[i];
        if (c != nullptr && c->live && c->started) (c->*Callback)();
    }
}

// Components enabled by an OnFirstFrame go into the now empty firstFrameQueue, not the list being
// walked, and get their own first frame in the next one.
void RuntimeAccess::RunFirstFrameAndFrame() {
    RuntimeState& state = State();
    // Swapping keeps both buffers' capacity: no allocation in a steady frame.
    std::swap(state.firstFrameQueue, state.firstFrameScratch);
    for (const Ref<Component>& ref : state.firstFrameScratch) {
        Component* c = ref.Get();
        if (c == nullptr) continue;
        c->firstFrameQueued = false;  // one disabled meanwhile is queued again when enabled
        if (c->live && !c->started) {
            // Set before the callback, so a component that disables and enables itself inside
            // OnFirstFrame is not queued again.
            c->started = true;
            c->OnFirstFrame();
        }
    }
    state.firstFrameScratch.clear();
    // Comes after the first-frame pass, so a component that has just had OnFirstFrame also gets
    // OnFrame in the same frame.
    ForEachStarted<&Component::OnFrame>();
}

void RuntimeAccess::RunLateFrame() {
    ForEachStarted<&Component::OnLateFrame>();
}

void RuntimeAccess::RunPhysicsStep() {
    ForEachStarted<&Component::OnPhysicsStep>();
}

// Reaches disabled components too: having been created is enough, unless the component is already
// going.
void RuntimeAccess::RunQuit() {
    RuntimeState& state = State();
    std::size_t count = state.componentOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.componentOrder[i];
        if (c != nullptr && c->created && !Gone(*c)) c->OnApplicationQuit();
    }
}

void RunFirstFrameAndFrameCallbacks() {
    RuntimeAccess::RunFirstFrameAndFrame();
}
void RunLateFrameCallbacks() {
    RuntimeAccess::RunLateFrame();
}
void RunPhysicsStepCallbacks() {
    RuntimeAccess::RunPhysicsStep();
}

namespace {

void RunPendingDestroys() {
    RuntimeState& state = State();
    // Destroys asked for by OnDestroyed callbacks are carried out in the same pass.
    for (std::size_t i = 0; i < state.pendingDestroys.size(); ++i) {
        // Copied because DestroyNow may append to pendingDestroys and move its storage.
        PendingDestroy pending = state.pendingDestroys[i];
        if (SceneObject* object = pending.object.Get()) {
            RuntimeAccess::DestroyNow(*object);
        } else if (Component* component = pending.component.Get()) {
            RuntimeAccess::DestroyNow(*component);
        }
    }
    state.pendingDestroys.clear();
}

// Closes the holes and renumbers what is left, since DestroyNow uses orderIndex to find an entry.
// With A, null, C the index of C goes from 2 to 1. It must not run while a pass walks either
// vector.
void SqueezeOrders() {
    RuntimeState& state = State();
    if (!state.orderHasHoles) return;
    std::erase(state.componentOrder, nullptr);
    std::erase(state.objectOrder, nullptr);
    for (std::size_t i = 0; i < state.componentOrder.size(); ++i)
        RuntimeAccess::SetOrderIndex(*state.componentOrder[i], static_cast<std::uint32_t>(i));
    for (std::size_t i = 0; i < state.objectOrder.size(); ++i)
        RuntimeAccess::SetOrderIndex(*state.objectOrder[i], static_cast<std::uint32_t>(i));
    state.orderHasHoles = false;
}

}  // namespace

// Carries out requested destroys, then advances the load at the front of the queue, then closes
// the holes. Only that one load moves on each frame, so queued loads swap in one after another.
void RunEndOfFrame() {
    RuntimeState& state = State();
    RunPendingDestroys();
    if (!state.loads.empty()) {
        // Our own shared_ptr keeps the operation alive after pop_front. It leaves the queue before
        // the swap, so IsLoading no longer counts it while the new scene's callbacks run.
        std::shared_ptr<SceneLoadOperation> op = state.loads.front();
        if (SceneLoadAccess::Advance(*op)) {
            state.loads.pop_front();
            ActivateScene(op->BuildIndex());
            SceneLoadAccess::Finish(*op);
            RunPendingDestroys();  // copies refused while the new scene was created
        }
    }
    SqueezeOrders();
}

}  // namespace detail

// [SECTION] Application and reset

void Application::Quit() {
    if (State().quitting) return;
    // Set before the callbacks, so a Quit from inside OnApplicationQuit returns at once and
    // callbacks already see IsQuitting as true.
    State().quitting = true;
    RuntimeAccess::RunQuit();
}

bool Application::IsQuitting() {
    return State().quitting;
}

// Drops queued loads and destroys, then destroys all roots, kept ones included, with their usual
// callbacks. The number of passes is capped so that callbacks that keep creating objects cannot
// hold it forever.
void Runtime::Shutdown() {
    RuntimeState& state = State();
    state.loads.clear();
    state.pendingDestroys.clear();
    // Callbacks may create objects while others go; a few passes catch them.
    for (int pass = 0; pass < 8 && (!state.sceneRoots.empty() || !state.keptRoots.empty()); ++pass) {
        std::vector<Ref<SceneObject>> roots(state.sceneRoots.begin(), state.sceneRoots.end());
        roots.insert(roots.end(), state.keptRoots.begin(), state.keptRoots.end());
        for (const Ref<SceneObject>& ref : roots)
            if (SceneObject* object = ref.Get()) RuntimeAccess::DestroyNow(*object);
    }
    state.pendingDestroys.clear();
    detail::SqueezeOrders();
}

void Runtime::ResetForTests() {
    // Must come first: the OnDisabled and OnDestroyed callbacks still need the routines and the
    // state that are reset next.
    Shutdown();
    detail::ResetRoutines();
    // Assigned in place, so references obtained from State() stay valid and see the fresh values.
    State() = detail::RuntimeState();
    ResetTimeForTests();
    ResetFrameLoopForTests();
}

std::size_t Runtime::LiveObjectCount() {
    return State().objects.LiveCount();
}
std::size_t Runtime::LiveComponentCount() {
    return State().components.LiveCount();
}

}  // namespace engine
