#pragma once
// Base of every behaviour attached to a SceneObject. Callbacks, in the order they come:
//   OnCreated       inside AddComponent when the host is active in the hierarchy; for a
//                   host that is inactive, on its first activation. In a scene being
//                   activated, every OnCreated runs before any OnEnabled.
//   OnEnabled       whenever the component becomes enabled on an active host
//   OnFirstFrame    once, in the first frame phase after the first OnEnabled, before the first OnFrame
//   OnFrame, OnLateFrame, OnPhysicsStep   only while enabled on an active host
//   OnContact       scene physics: a body or flat volume on the host began, kept or ended a contact
//                   (after the physics step that found it; live components only)
//   OnDisabled      when it stops being enabled on an active host (also before destruction)
//   OnDestroyed     once, when destroyed (only if OnCreated ran)
//   OnApplicationQuit  once, on Application::Quit
// Fields set by the constructor are there before OnCreated; Host() is valid from OnCreated on.
// Keep Ref<T> to other objects, never raw pointers across frames.
#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
struct SceneContact;
namespace detail {
struct RuntimeAccess;
}

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Host() const;
    const std::string& Name() const;  // the host's name

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled on a host active in the hierarchy, and OnEnabled has run.
    bool IsActiveAndEnabled() const { return live; }
    // Destroy was called on it or on its host; it goes at the end of the frame.
    bool IsDestroying() const;

    // Runs the routine to its first wait at once. On an inactive host nothing runs:
    // an error is logged and the handle is null.
    RoutineHandle StartRoutine(Routine routine);
    // Tolerant: an unknown, finished or foreign handle does nothing. A routine may stop itself;
    // it then ends at its next wait.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Scene physics hands the host's contacts to its components through this.
    void ReceiveContact(const SceneContact& contact) {
        if (live) OnContact(contact);
    }

    std::uint32_t HandleSlot() const { return slot; }
    std::uint32_t HandleGeneration() const { return generation; }

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationQuit() {}
    virtual void OnContact(const SceneContact& /*contact*/) {}

private:
    friend struct detail::RuntimeAccess;
    SceneObject* host = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::uint32_t orderIndex = 0;    // place in the frame order
    std::uint32_t routineCount = 0;  // running routines hosted here
    bool enabled = true;
    bool created = false;  // OnCreated ran
    bool live = false;     // OnEnabled ran, OnDisabled not since
    bool started = false;  // OnFirstFrame ran
    bool firstFrameQueued = false;
    bool destroyRequested = false;
    bool tearingDown = false;
};

}  // namespace engine
