#pragma once
// The tween manager: value tweens reached through getter and setter functions, sequences of them,
// weak handles. The frame loop calls Update once per frame with the scaled and unscaled frame time.
//
// Rules the game relies on:
// - A tween reads its start value when it starts (after its delay), unless From set one; From values
//   are applied at once.
// - A tween whose target is dead (its alive predicate answers false) dies quietly: no setter, no
//   update or completion callback; OnKill still runs, it speaks of the tween, not of the target.
// - Handles are weak: once a tween is killed or finished (auto-kill, the default) its handle reads
//   inactive and every operation on it does nothing.
// - Callbacks may create, kill or restart tweens, this one included. Tweens created during Update
//   start moving in the next Update.
// - A tween appended to a sequence belongs to it: its own handle reads inactive from then on.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// Slot + generation; the zero value is empty.
struct TweenHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsEmpty() const { return slot == 0; }
    bool operator==(const TweenHandle&) const = default;
};

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// Which frame time a tween follows: scaled stops at time scale 0, unscaled does not.
enum class TweenUpdate { Scaled = 0, Unscaled = 1 };

class Tweens;

// A tween's handle together with its manager: the builder and the controller in one small value.
// Settings are meant to be made right after creation; every call on an inactive tween does nothing.
// The manager must outlive the Tween values that name it (the frame loop owns it for the whole run).
class Tween {
public:
    Tween() = default;
    Tween(Tweens* owner, TweenHandle handle) : owner(owner), handle(handle) {}

    TweenHandle Handle() const { return handle; }
    Tweens* Owner() const { return owner; }

    // [SECTION] Settings (chainable)
    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);  // the curve's time 0..last key spans the tween
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(TweenUpdate update);
    Tween& SetTarget(uint64_t targetId);               // for Tweens::KillTarget
    Tween& SetAlive(std::function<bool()> alive);    // false: the target is gone
    Tween& SetAutoKill(bool autoKill);               // false: a finished tween stays, can Restart
    Tween& From();                 // the target's current value becomes the end; the given "to" the start
    Tween& From(float value);      // explicit start values, applied at once
    Tween& From(glm::vec2 value);
    Tween& From(glm::vec3 value);
    Tween& From(glm::vec4 value);
    Tween& From(glm::quat value);
    Tween& From(int value);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // [SECTION] Sequences (only on a tween made by Tweens::Sequence, before it starts)
    Tween& Append(Tween child);
    Tween& Join(Tween child);                 // at the start time of the last appended or inserted
    Tween& Insert(float time, Tween child);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);
    Tween& InsertCallback(float time, std::function<void()> callback);

    // [SECTION] Control
    bool IsActive() const;
    bool IsPlaying() const;  // active, not paused, not finished (waiting a delay counts as playing)
    void Pause();
    void Play();
    void Kill(bool complete = false);
    void Complete();
    void Restart();
    float Duration(bool includeLoops = true) const;  // seconds; -1 for endless loops with includeLoops
    float Elapsed() const;                           // seconds since the start, delay excluded

private:
    Tweens* owner = nullptr;
    TweenHandle handle;
};

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The process-wide manager the frame loop updates; tests make their own.
    static Tweens& Main();

    // [SECTION] Creation
    Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    Tween Vector2(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to, float duration);
    Tween Vector3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float duration);
    Tween Vector4(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to, float duration);
    // Spherical, shortest path.
    Tween Rotation(std::function<glm::quat()> get, std::function<void(glm::quat)> set, glm::quat to, float duration);
    // Interpolated and rounded to the nearest integer (halves to even).
    Tween Int(std::function<int()> get, std::function<void(int)> set, int to, float duration);
    // Arcs of height jumpPower (world up, +y), numJumps of them, landing on `to`; the ease drives the
    // ground track, the arcs follow linear time.
    Tween Jump(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float jumpPower,
               int numJumps, float duration);
    // A free value from `from` to `to` handed to `set` each update.
    Tween Value(float from, float to, float duration, std::function<void(float)> set);
    Tween Sequence();

    // [SECTION] Frame
    void Update(float scaledDelta, float unscaledDelta);

    // [SECTION] By handle (the Tween methods forward here)
    bool IsActive(TweenHandle h) const;
    bool IsPlaying(TweenHandle h) const;
    void Pause(TweenHandle h);
    void Play(TweenHandle h);
    void Kill(TweenHandle h, bool complete = false);
    void Complete(TweenHandle h);
    void Restart(TweenHandle h);
    int KillTarget(uint64_t targetId, bool complete = false);  // returns how many were killed
    void KillAll(bool complete = false);
    int ActiveCount() const;

    Ease defaultEase = Ease::OutQuad;  // what Ease::Unset means, and the ease of a new tween

    struct Data;

private:
    friend class Tween;
    struct Busy;

    Data* Resolve(TweenHandle h);
    const Data* Resolve(TweenHandle h) const;
    Tween Create(Data&& data);
    void Release(uint32_t slot);
    void FlushReleased();
    void Start(Data& t);
    void Advance(uint32_t slot, double newElapsed, bool fireUpdate);
    void Render(Data& t, double prevElapsed, double newElapsed, bool fireUpdate);
    void RenderSequence(Data& seq, double prevElapsed, double newElapsed);
    void Sweep(Data& seq, float a, float b, bool inclusiveStart);
    void Rewind(Data& seq);
    void SetChildLocal(Data& child, double local);
    void ApplyValue(Data& t, double elapsed, bool aliveChecked = false);
    void CompleteSlot(uint32_t slot);
    void KillSlot(uint32_t slot, bool complete);
    void ApplyFrom(Data& t, glm::vec4 value);
    bool RootStillValid() const;

    std::deque<Data> slots;  // stable addresses while callbacks add tweens; slot 0 unused
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> released;  // killed while busy: freed when the outermost call ends
    int busy = 0;
    bool updating = false;
    uint64_t updateCounter = 0;
    // The root tween being rendered, to notice a callback that killed or restarted it.
    uint32_t rootSlot = 0;
    uint32_t rootGeneration = 0;
    uint32_t rootEpoch = 0;
};

}  // namespace engine
