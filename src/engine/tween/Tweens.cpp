/*
 * Animates values through getter and setter callbacks, and plays sequences of such tweens. A
 * handle names a slot plus a generation, which Resolve turns into Data or null. Update takes
 * playing roots through Start, Advance and Render, which ends in ApplyValue for a value, or in
 * RenderSequence and Sweep for a sequence, whose children live inside the parent and not in slots.
 * Callbacks may kill, restart or complete tweens in the middle of this walk, so it checks
 * RootStillValid along the way and gives up when that fails. Busy holds back slot reuse until the
 * outermost call ends.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

// [SECTION] Data
// [SECTION] Tween (builder and controller)
// [SECTION] Creation
// [SECTION] Frame
// [SECTION] Evaluation
// [SECTION] Sequences
// [SECTION] Control

namespace engine {

namespace {

// Selects how ApplyValue mixes and rounds the vec4 that carries values of all kinds. Sequence has
// no value of its own.
enum class ValueKind : uint8_t { Float, Vec2, Vec3, Vec4, Quat, Int, Jump, Sequence };

// Where a total elapsed time falls: the zero-based loop index, and the position inside that loop.
struct LoopState {
    int loop = 0;
    double pos = 0.0;  // seconds into the loop
    bool done = false;
};

// The vec4 holds x, y, z, w, but the glm::quat constructor takes w first, hence the changed order
// in ToQuat.
glm::vec4 ToVec4(glm::quat q) { return glm::vec4(q.x, q.y, q.z, q.w); }
glm::quat ToQuat(glm::vec4 v) { return glm::quat(v.w, v.x, v.y, v.z); }

// Skips 0 when the counter wraps, so 0xFFFFFFFF is followed by 1 and no slot carries generation 0.
uint32_t NextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

}  // namespace

// [SECTION] Data

struct SeqItem {
    // Start time within one loop of the sequence, with the child's own delay already added by
    // Insert.
    float time = 0.0f;
    int child = -1;  // index into children, or -1 for a callback
    std::function<void()> callback;
};

struct Tweens::Data {
    // Raised when the slot is released, so handles to the former tween stop resolving. It outlives
    // the tween: Create and FlushReleased carry it over.
    uint32_t generation = 1;
    bool live = false;
    bool fresh = false;  // made during this Update: moves from the next one
    ValueKind kind = ValueKind::Float;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool autoKill = true;
    // The start value was given by From or Value, so Start must not read it from the getter.
    bool hasFrom = false;
    // False until the first Render and again after a rewind. It lets items at time 0 fire, and
    // lets a child render although its local time has not changed.
    bool rendered = false;
    TweenUpdate update = TweenUpdate::Scaled;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int authoredLoops = 1;  // Complete turns endless loops into a count; Restart puts them back
    Ease ease = Ease::OutQuad;
    float duration = 0.0f;
    float delay = 0.0f;
    double delayElapsed = 0.0;
    // Time over all loops, without the delay. Kept as double, as is the delay, so that long runs
    // of small steps lose little precision.
    double elapsed = 0.0;
    // Raised by Restart, CompleteSlot and Release. An Advance already under way compares it to
    // notice that a callback changed the tween beneath it.
    uint32_t epoch = 0;
    uint64_t targetId = 0;
    // When set, this wins over `ease`.
    std::shared_ptr<const AnimationCurve> curve;
    glm::vec4 startValue{0.0f};
    glm::vec4 endValue{0.0f};
    glm::vec4 change{0.0f};
    float jumpPower = 0.0f;
    int numJumps = 1;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::function<bool()> alive;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    // Sequence
    std::vector<Data> children;
    std::vector<SeqItem> items;
    // The time asked for in the last Insert, before the child's delay; Join starts its child here.
    float lastInsert = 0.0f;

    // Without a predicate the target counts as alive.
    bool TargetAlive() const { return !alive || alive(); }
    bool Endless() const { return loops < 0; }
    // An endless tween counts as one loop here, so callers that need a real end must ask Endless
    // first.
    double FullDuration() const { return double(duration) * double(loops < 0 ? 1 : loops); }
};

// Held around work that can run callbacks or release slots. Scopes nest, and only the outermost
// one flushes, so a tween killed inside its own callback keeps its Data until that callback has
// returned.
struct Tweens::Busy {
    Tweens& owner;
    explicit Busy(Tweens& owner) : owner(owner) { ++owner.busy; }
    ~Busy() {
        if (--owner.busy == 0) owner.FlushReleased();
    }
};

namespace {

// Splits elapsed time into loop and position. With duration 2 and 3 loops, elapsed 5 gives loop 2
// at position 1. Elapsed 6 gives done, loop 2 at position 2, and not a loop 3 at position 0, so
// the tween rests at the end of its last loop. A zero duration is done at once.
LoopState LoopStateOf(const Tweens::Data& t, double elapsed) {
    LoopState s;
    int loops = t.loops < 0 ? -1 : std::max(t.loops, 1);
    if (t.duration <= 0.0f) {
        s.done = true;
        s.loop = loops < 0 ? 0 : loops - 1;
        return s;
    }
    double d = t.duration;
    if (loops > 0 && elapsed >= d * loops) {
        s.done = true;
        s.loop = loops - 1;
        s.pos = d;
        return s;
    }
    if (elapsed < 0.0) elapsed = 0.0;
    if (elapsed < d) {  // the common case: first loop
        s.pos = elapsed;
        return s;
    }
    double loop = std::floor(elapsed / d);
    // The cap leaves room for CompleteSlot to add 1 for the count and 1 more for a yoyo without
    // overflowing int.
    s.loop = loop > double(std::numeric_limits<int>::max() - 2) ? std::numeric_limits<int>::max() - 2 : int(loop);
    s.pos = std::clamp(elapsed - loop * d, 0.0, d);
    return s;
}

// Linear progress 0..1 within the loop, reversed on the backward legs of a yoyo.
float RawProgress(const Tweens::Data& t, const LoopState& s) {
    float raw = t.duration > 0.0f ? float(s.pos / t.duration) : 1.0f;
    if (s.done) raw = 1.0f;
    // Odd loops run backward, so a yoyo of 2 loops finishes on loop 1 with progress 0, back at its
    // start value.
    if (t.loopType == LoopType::Yoyo && (s.loop & 1)) raw = 1.0f - raw;
    return raw;
}

}  // namespace

// [SECTION] Tween (builder and controller)

Tween& Tween::SetEase(Ease ease) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) {
        t->ease = ease;
        t->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) {
        // Negative means endless and is stored as -1; 0 is raised to 1.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->authoredLoops = t->loops;
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->update = update;
    return *this;
}

Tween& Tween::SetTarget(uint64_t targetId) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->targetId = targetId;
    return *this;
}

Tween& Tween::SetAlive(std::function<bool()> alive) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->alive = std::move(alive);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->autoKill = autoKill;
    return *this;
}

// Swaps the direction: the current value becomes the end and the former target the start. With x
// at 3 and a tween to 10, x is set to 10 right away, even if a delay is pending, and then runs
// back to 3. Without a getter, the stored start value stands in for the current one. Ignored once
// the tween has started.
Tween& Tween::From() {
    auto* t = owner ? owner->Resolve(handle) : nullptr;
    if (!t || t->kind == ValueKind::Sequence || t->started) return *this;
    if (!t->TargetAlive()) return *this;
    Tweens::Busy busy(*owner);
    glm::vec4 current = t->get ? t->get() : t->startValue;
    glm::vec4 to = t->endValue;
    t->endValue = current;
    owner->ApplyFrom(*t, to);
    return *this;
}

Tween& Tween::From(float value) { return From(glm::vec4(value, 0.0f, 0.0f, 0.0f)); }
Tween& Tween::From(glm::vec2 value) { return From(glm::vec4(value, 0.0f, 0.0f)); }
Tween& Tween::From(glm::vec3 value) { return From(glm::vec4(value, 0.0f)); }
Tween& Tween::From(glm::quat value) { return From(ToVec4(value)); }
Tween& Tween::From(int value) { return From(glm::vec4(float(value), 0.0f, 0.0f, 0.0f)); }

// Gives an explicit start and keeps the end. The typed overloads funnel into this one, padding
// unused components with 0.
Tween& Tween::From(glm::vec4 value) {
    auto* t = owner ? owner->Resolve(handle) : nullptr;
    if (!t || t->kind == ValueKind::Sequence || t->started) return *this;
    Tweens::Busy busy(*owner);
    owner->ApplyFrom(*t, value);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* t = owner ? owner->Resolve(handle) : nullptr) t->onKill = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return owner && owner->IsActive(handle); }
bool Tween::IsPlaying() const { return owner && owner->IsPlaying(handle); }
void Tween::Pause() { if (owner) owner->Pause(handle); }
void Tween::Play() { if (owner) owner->Play(handle); }
void Tween::Kill(bool complete) { if (owner) owner->Kill(handle, complete); }
void Tween::Complete() { if (owner) owner->Complete(handle); }
void Tween::Restart() { if (owner) owner->Restart(handle); }

// One loop's length, or the total over all loops; -1 for endless, and 0 for a handle that does not
// resolve.
float Tween::Duration(bool includeLoops) const {
    const auto* t = owner ? owner->Resolve(handle) : nullptr;
    if (!t) return 0.0f;
    if (!includeLoops) return t->duration;
    return t->Endless() ? -1.0f : float(t->FullDuration());
}

float Tween::Elapsed() const {
    const auto* t = owner ? owner->Resolve(handle) : nullptr;
    return t ? float(t->elapsed) : 0.0f;
}

// [SECTION] Sequences

namespace {

// Sequences can be edited only until they start, since a running walk relies on fixed items and
// duration. A null sequence is refused without a log line.
bool CheckSequence(Tweens::Data* seq, const char* what) {
    if (!seq) return false;
    if (seq->kind != ValueKind::Sequence) {
        Log::Warning(std::string("tween: ") + what + " on a tween that is not a sequence, ignored");
        return false;
    }
    if (seq->started) {
        Log::Warning(std::string("tween: ") + what + " on a sequence that has started, ignored");
        return false;
    }
    return true;
}

}  // namespace

// Moves the child's Data out of its slot and into the sequence. The slot is released, so the
// caller's child handle stops resolving and the child is driven by the parent alone. A child from
// another manager, a dead one, or the sequence itself is ignored silently.
Tween& Tween::Insert(float time, Tween child) {
    auto* seq = owner ? owner->Resolve(handle) : nullptr;
    if (!CheckSequence(seq, "Insert")) return *this;
    auto* c = child.owner == owner ? owner->Resolve(child.handle) : nullptr;
    if (!c || c == seq) return *this;
    if (c->started) {
        Log::Warning("tween: a started tween cannot join a sequence, ignored");
        return *this;
    }
    Tweens::Busy busy(*owner);
    Tweens::Data moved = std::move(*c);
    owner->Release(child.handle.slot);
    // Release marked the slot, not this moved copy, so the flags are set again here.
    moved.live = true;
    moved.fresh = false;
    // An endless child would leave the sequence without a length.
    if (moved.loops < 0) {
        Log::Warning("tween: endless loops inside a sequence play once");
        moved.loops = 1;
        moved.authoredLoops = 1;
    }
    time = std::max(time, 0.0f);
    // The delay is folded into the start time and then cleared. Inserting at 1 a child with delay
    // 0.5, duration 2 and 2 loops starts it at 1.5 and stretches the sequence to at least 5.5.
    float start = time + moved.delay;
    moved.delay = 0.0f;
    moved.delayElapsed = 0.0;
    seq->duration = std::max(seq->duration, float(start + moved.FullDuration()));
    seq->lastInsert = time;
    seq->children.push_back(std::move(moved));
    seq->items.push_back(SeqItem{start, int(seq->children.size()) - 1, {}});
    return *this;
}

// The current duration is the append position, so it includes trailing intervals and callbacks as
// well as children.
Tween& Tween::Append(Tween child) {
    auto* seq = owner ? owner->Resolve(handle) : nullptr;
    if (!CheckSequence(seq, "Append")) return *this;
    return Insert(seq->duration, child);
}

Tween& Tween::Join(Tween child) {
    auto* seq = owner ? owner->Resolve(handle) : nullptr;
    if (!CheckSequence(seq, "Join")) return *this;
    return Insert(seq->lastInsert, child);
}

// Only the duration grows. A Join after this still lines up with the last inserted child, not with
// the end of the interval.
Tween& Tween::AppendInterval(float seconds) {
    auto* seq = owner ? owner->Resolve(handle) : nullptr;
    if (CheckSequence(seq, "AppendInterval")) seq->duration += std::max(seconds, 0.0f);
    return *this;
}

// Shifts the existing items and the Join position together, so their spacing is kept.
Tween& Tween::PrependInterval(float seconds) {
    auto* seq = owner ? owner->Resolve(handle) : nullptr;
    if (!CheckSequence(seq, "PrependInterval")) return *this;
    seconds = std::max(seconds, 0.0f);
    for (SeqItem& item : seq->items) item.time += seconds;
    seq->duration += seconds;
    seq->lastInsert += seconds;
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    auto* seq = owner ? owner->Resolve(handle) : nullptr;
    if (!CheckSequence(seq, "AppendCallback")) return *this;
    return InsertCallback(seq->duration, std::move(callback));
}

// A callback past the end stretches the sequence, as a child does, but leaves the Join position
// alone.
Tween& Tween::InsertCallback(float time, std::function<void()> callback) {
    auto* seq = owner ? owner->Resolve(handle) : nullptr;
    if (!CheckSequence(seq, "InsertCallback")) return *this;
    time = std::max(time, 0.0f);
    seq->items.push_back(SeqItem{time, -1, std::move(callback)});
    seq->duration = std::max(seq->duration, time);
    return *this;
}

// [SECTION] Creation

Tweens::Tweens() { slots.emplace_back(); }  // slot 0 stays empty
Tweens::~Tweens() = default;

Tweens& Tweens::Main() {
    static Tweens instance;
    return instance;
}

// Reuses a freed slot if there is one. The generation is read before the slot is overwritten and
// put back afterwards; otherwise a stale handle to an earlier tween in this slot could resolve
// again.
Tween Tweens::Create(Data&& data) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = uint32_t(slots.size());
        slots.emplace_back();
    }
    uint32_t generation = slots[slot].generation;
    slots[slot] = std::move(data);
    Data& t = slots[slot];
    t.generation = generation;
    t.live = true;
    // A tween made by a callback during Update may land in a slot the loop has yet to reach; the
    // flag makes it wait for the next Update.
    t.fresh = updating;
    if (t.ease == Ease::Unset) t.ease = defaultEase;
    return Tween(this, TweenHandle{slot, generation});
}

Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    Data d;
    d.kind = ValueKind::Float;
    d.ease = defaultEase;
    d.duration = std::max(duration, 0.0f);
    d.endValue = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    if (get) d.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); };
    if (set) d.set = [set = std::move(set)](const glm::vec4& v) { set(v.x); };
    return Create(std::move(d));
}

Tween Tweens::Vector2(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                      float duration) {
    Data d;
    d.kind = ValueKind::Vec2;
    d.ease = defaultEase;
    d.duration = std::max(duration, 0.0f);
    d.endValue = glm::vec4(to, 0.0f, 0.0f);
    if (get) d.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f); };
    if (set) d.set = [set = std::move(set)](const glm::vec4& v) { set(glm::vec2(v)); };
    return Create(std::move(d));
}

Tween Tweens::Vector3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                      float duration) {
    Data d;
    d.kind = ValueKind::Vec3;
    d.ease = defaultEase;
    d.duration = std::max(duration, 0.0f);
    d.endValue = glm::vec4(to, 0.0f);
    if (get) d.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f); };
    if (set) d.set = [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); };
    return Create(std::move(d));
}

Tween Tweens::Vector4(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
                      float duration) {
    Data d;
    d.kind = ValueKind::Vec4;
    d.ease = defaultEase;
    d.duration = std::max(duration, 0.0f);
    d.endValue = to;
    if (get) d.get = std::move(get);
    if (set) d.set = [set = std::move(set)](const glm::vec4& v) { set(v); };
    return Create(std::move(d));
}

Tween Tweens::Rotation(std::function<glm::quat()> get, std::function<void(glm::quat)> set, glm::quat to,
                       float duration) {
    Data d;
    d.kind = ValueKind::Quat;
    d.ease = defaultEase;
    d.duration = std::max(duration, 0.0f);
    d.endValue = ToVec4(to);
    if (get) d.get = [get = std::move(get)] { return ToVec4(get()); };
    if (set) d.set = [set = std::move(set)](const glm::vec4& v) { set(ToQuat(v)); };
    return Create(std::move(d));
}

Tween Tweens::Int(std::function<int()> get, std::function<void(int)> set, int to, float duration) {
    Data d;
    d.kind = ValueKind::Int;
    d.ease = defaultEase;
    d.duration = std::max(duration, 0.0f);
    d.endValue = glm::vec4(float(to), 0.0f, 0.0f, 0.0f);
    if (get) d.get = [get = std::move(get)] { return glm::vec4(float(get()), 0.0f, 0.0f, 0.0f); };
    // The cast loses nothing, because ApplyValue and ApplyFrom round to a whole number first.
    if (set) d.set = [set = std::move(set)](const glm::vec4& v) { set(int(v.x)); };
    return Create(std::move(d));
}

// Built as a Vector3 tween and then switched to the Jump kind. Resolving without a null check
// works because the handle was created just above.
Tween Tweens::Jump(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float jumpPower,
                   int numJumps, float duration) {
    Tween tween = Vector3(std::move(get), std::move(set), to, duration);
    Data& d = *Resolve(tween.Handle());
    d.kind = ValueKind::Jump;
    d.jumpPower = jumpPower;
    d.numJumps = std::max(numJumps, 1);
    return tween;
}

// Has no getter, so the start is fixed here. Unlike From, it does not call the setter until the
// tween first renders.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> set) {
    Tween tween = Float({}, std::move(set), to, duration);
    Data& d = *Resolve(tween.Handle());
    d.hasFrom = true;
    d.startValue = glm::vec4(from, 0.0f, 0.0f, 0.0f);
    d.change = d.endValue - d.startValue;
    return tween;
}

Tween Tweens::Sequence() {
    Data d;
    d.kind = ValueKind::Sequence;
    // The render path for sequences reads neither ease nor curve; shaping comes from the children.
    d.ease = Ease::Linear;
    return Create(std::move(d));
}

// Writes the start value to the target at once, so the target does not show its old value until
// the first Update.
void Tweens::ApplyFrom(Data& t, glm::vec4 value) {
    t.startValue = value;
    t.hasFrom = true;
    t.change = t.endValue - t.startValue;
    if (t.set && t.TargetAlive()) t.set(t.kind == ValueKind::Int ? glm::vec4(std::nearbyint(value.x)) : value);
}

// [SECTION] Frame

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    Busy guard(*this);
    updating = true;
    ++updateCounter;
    // Slots added by callbacks lie past this count and are not visited in this pass. References to
    // Data are held across callbacks, so growing `slots` must not move existing elements.
    size_t count = slots.size();
    for (size_t i = 1; i < count; ++i) {
        Data& t = slots[i];
        if (!t.live || t.fresh || !t.playing || t.completed) continue;
        if (!t.TargetAlive()) {
            KillSlot(uint32_t(i), false);
            continue;
        }
        double dt = t.update == TweenUpdate::Scaled ? scaledDelta : unscaledDelta;
        // Negative and NaN steps become 0. A zero step still starts the tween and calls its
        // setter.
        if (!(dt > 0.0)) dt = 0.0;
        if (t.delayElapsed < t.delay) {
            t.delayElapsed += dt;
            if (t.delayElapsed < t.delay) continue;
            // Time beyond the delay is passed on to the tween: with delay 0.5, 0.25 already waited
            // and a step of 0.5, the tween moves by 0.25.
            dt = t.delayElapsed - t.delay;
            t.delayElapsed = t.delay;
        }
        if (!t.started) Start(t);
        Advance(uint32_t(i), t.elapsed + dt, true);
    }
    updating = false;
    for (size_t i = count; i < slots.size(); ++i) slots[i].fresh = false;
    for (size_t i = 1; i < count; ++i) slots[i].fresh = false;
}

// Runs when the tween first moves, after its delay, so the getter sees what earlier tweens left
// behind. Without a getter or a given start, the tween holds its end value throughout.
void Tweens::Start(Data& t) {
    t.started = true;
    if (t.kind == ValueKind::Sequence) return;
    if (!t.hasFrom) t.startValue = t.get ? t.get() : t.endValue;
    t.change = t.endValue - t.startValue;
}

namespace {

// Makes one tween the current root and restores the former one on exit. A callback may complete
// another tween, which nests a second Advance inside the first.
struct RootScope {
    uint32_t& slot;
    uint32_t& generation;
    uint32_t& epoch;
    uint32_t savedSlot, savedGeneration, savedEpoch;
    RootScope(uint32_t& s, uint32_t& g, uint32_t& e, uint32_t newSlot, uint32_t newGeneration, uint32_t newEpoch)
        : slot(s), generation(g), epoch(e), savedSlot(s), savedGeneration(g), savedEpoch(e) {
        slot = newSlot;
        generation = newGeneration;
        epoch = newEpoch;
    }
    ~RootScope() {
        slot = savedSlot;
        generation = savedGeneration;
        epoch = savedEpoch;
    }
};

}  // namespace

// False once the root was killed, its slot reused, or it was restarted or completed by a callback.
// The caller must then return without touching its state.
bool Tweens::RootStillValid() const {
    const Data& r = slots[rootSlot];
    return r.live && r.generation == rootGeneration && r.epoch == rootEpoch;
}

// Moves a root to a new total time, clamped to the end: duration 2 with 3 loops stops at 6.
// Rendering comes first, so onComplete finds the final value already applied.
void Tweens::Advance(uint32_t slot, double newElapsed, bool fireUpdate) {
    Data& t = slots[slot];
    RootScope scope(rootSlot, rootGeneration, rootEpoch, slot, t.generation, t.epoch);
    bool done = false;
    if (!t.Endless() && newElapsed >= t.FullDuration()) {
        done = true;
        newElapsed = t.FullDuration();
    }
    Render(t, t.elapsed, newElapsed, fireUpdate);
    if (!RootStillValid()) return;
    if (done) {
        // Set before the callback, so a Complete called from onComplete returns at once. If
        // onComplete restarts the tween, the epoch differs and the auto-kill below is skipped.
        t.completed = true;
        if (t.onComplete) {
            t.onComplete();
            if (!RootStillValid()) return;
        }
        if (t.autoKill) KillSlot(slot, false);
    }
}

// [SECTION] Evaluation

void Tweens::Render(Data& t, double prevElapsed, double newElapsed, bool fireUpdate) {
    if (t.kind == ValueKind::Sequence) {
        RenderSequence(t, prevElapsed, newElapsed);
        if (!RootStillValid()) return;
    } else {
        // A root tween's target was checked by Update just before; children are checked here.
        ApplyValue(t, newElapsed, t.generation == rootGeneration && &t == &slots[rootSlot]);
        if (!RootStillValid()) return;
    }
    // Stored only if the root survived, so a Restart made by a setter keeps its zero. It comes
    // before onUpdate, which therefore reads the new Elapsed.
    t.elapsed = newElapsed;
    t.rendered = true;
    if (fireUpdate && t.onUpdate) t.onUpdate();
}

// Turns elapsed time into loop progress, eases it, mixes the value and calls the setter. Does
// nothing without a setter or when the target is gone.
void Tweens::ApplyValue(Data& t, double elapsed, bool aliveChecked) {
    if (!t.set || (!aliveChecked && !t.TargetAlive())) return;
    LoopState s = LoopStateOf(t, elapsed);
    float raw = RawProgress(t, s);
    float eased;
    if (t.curve) {
        float end = t.curve->EndTime();
        // Progress is stretched over the curve's length: with the last key at time 2, progress
        // 0.25 samples time 0.5. A curve that ends at or before 0 is sampled at the progress
        // itself.
        eased = t.curve->Evaluate(end > 0.0f ? raw * end : raw);
    } else {
        eased = EaseEvaluate(t.ease == Ease::Unset ? defaultEase : t.ease, raw);
    }
    // Incremental loops add one whole change per finished loop: from 0 to 10, loop 2 at eased 0.5
    // gives 25.
    float step = t.loopType == LoopType::Incremental ? float(s.loop) : 0.0f;
    glm::vec4 v;
    switch (t.kind) {
        // Rotations slerp between the two ends; they use neither `change` nor the incremental
        // step.
        case ValueKind::Quat: {
            glm::quat a = ToQuat(t.startValue);
            glm::quat b = ToQuat(t.endValue);
            v = ToVec4(glm::normalize(glm::slerp(a, b, eased)));
            break;
        }
        case ValueKind::Jump: {
            v = t.startValue + t.change * (eased + step);
            // The arc follows linear progress while the travel is eased. With 2 jumps, progress
            // 0.25 gives f = 0.5 and the full jumpPower. Whole arcs give f = 0, so the jump lands
            // exactly on the path.
            float arcs = raw * float(t.numJumps);
            float f = arcs - std::floor(arcs);
            v.y += t.jumpPower * 4.0f * f * (1.0f - f);
            break;
        }
        case ValueKind::Int:
            v = glm::vec4(std::nearbyint(t.startValue.x + t.change.x * (eased + step)), 0.0f, 0.0f, 0.0f);
            break;
        default:
            v = t.startValue + t.change * (eased + step);
            break;
    }
    t.set(v);
}

// Walks the sequence from prevElapsed to newElapsed loop by loop, so each child and callback sees every
// boundary it crosses; huge steps skip whole loops.
void Tweens::RenderSequence(Data& seq, double prevElapsed, double newElapsed) {
    if (seq.duration <= 0.0f) {
        // A sequence without length plays its items once, inclusively, so that callbacks at time 0
        // still fire.
        if (!seq.rendered) Sweep(seq, 0.0f, 0.0f, true);
        return;
    }
    LoopState from = LoopStateOf(seq, prevElapsed);
    LoopState to = LoopStateOf(seq, newElapsed);
    // Going from loop 0 to loop 10 walks only loops 9 and 10; callbacks in the skipped loops do
    // not fire.
    if (to.loop - from.loop > 2) {
        from.loop = to.loop - 1;
        from.pos = 0.0;
    }
    bool yoyo = seq.loopType == LoopType::Yoyo;
    float d = seq.duration;
    for (int loop = from.loop; loop <= to.loop; ++loop) {
        bool first = loop == from.loop;
        // With duration 1, a step from 0.9 to 2.3 sweeps 0.9 to 1, rewinds and sweeps 0 to 1, then
        // rewinds and sweeps 0 to 0.3. A yoyo needs no rewind, because each leg begins where the
        // last one ended.
        if (!first && !yoyo) Rewind(seq);
        float a = first ? float(from.pos) : 0.0f;
        float b = loop == to.loop ? float(to.pos) : d;
        bool forward = !(yoyo && (loop & 1));
        // A restarted loop must include its items at time 0. A yoyo leg must not include its
        // starting point, or a callback at the turn would fire twice.
        bool inclusive = !seq.rendered || (!first && !yoyo);
        if (!forward) {
            a = d - a;
            b = d - b;
        }
        Sweep(seq, a, b, inclusive);
        if (!RootStillValid()) return;
        seq.rendered = true;
    }
}

// Moves from a to b within one loop; b below a means backward. Callbacks fire when their time lies
// in the interval, with b included. Children need only the final position b. Items run in the
// order they were added, not sorted by time.
void Tweens::Sweep(Data& seq, float a, float b, bool inclusiveStart) {
    bool forward = b >= a;
    for (size_t i = 0; i < seq.items.size(); ++i) {
        SeqItem& item = seq.items[i];
        if (item.child < 0) {
            bool hit = forward ? ((item.time > a || (inclusiveStart && item.time == a)) && item.time <= b)
                               : (item.time < a && item.time >= b);
            if (hit && item.callback) {
                item.callback();
                if (!RootStillValid()) return;
            }
        } else {
            SetChildLocal(seq.children[size_t(item.child)], double(b) - double(item.time));
            if (!RootStillValid()) return;
        }
    }
}

// Places a child at a time relative to its own start. Its completed flag is cleared when it moves
// back, so onComplete fires again on the next pass to the end.
void Tweens::SetChildLocal(Data& child, double local) {
    if (local < 0.0) {
        // Before its start: back to its start values if it had moved.
        if (child.started && (child.elapsed > 0.0 || child.completed)) {
            if (child.kind == ValueKind::Sequence) Rewind(child);
            else ApplyValue(child, 0.0);
            child.elapsed = 0.0;
            child.completed = false;
        }
        return;
    }
    if (!child.TargetAlive()) return;  // the target is gone: never touch it again
    if (!child.started) Start(child);
    double full = child.FullDuration();
    local = std::min(local, full);
    // A child resting at its end is not written again, which leaves the target free for a later
    // child that animates the same value.
    if (child.rendered && local == child.elapsed) return;
    Render(child, child.elapsed, local, true);
    if (!RootStillValid()) return;
    if (local >= full) {
        if (!child.completed) {
            child.completed = true;
            if (child.onComplete) child.onComplete();
        }
    } else {
        child.completed = false;
    }
}

// Puts every started child back at its start, last first, so the earliest child's start value wins.
void Tweens::Rewind(Data& seq) {
    for (size_t i = seq.items.size(); i-- > 0;) {
        const SeqItem& item = seq.items[i];
        if (item.child < 0) continue;
        Data& child = seq.children[size_t(item.child)];
        if (!child.started) continue;
        if (child.kind == ValueKind::Sequence) Rewind(child);
        else ApplyValue(child, 0.0);
        child.elapsed = 0.0;
        child.completed = false;
        child.rendered = false;
    }
    seq.rendered = false;
}

// [SECTION] Control

Tweens::Data* Tweens::Resolve(TweenHandle h) {
    if (h.slot == 0 || h.slot >= slots.size()) return nullptr;
    Data& t = slots[h.slot];
    return t.live && t.generation == h.generation ? &t : nullptr;
}

const Tweens::Data* Tweens::Resolve(TweenHandle h) const {
    if (h.slot == 0 || h.slot >= slots.size()) return nullptr;
    const Data& t = slots[h.slot];
    return t.live && t.generation == h.generation ? &t : nullptr;
}

// Only invalidates the tween and queues its slot. The Data is cleared by the outermost Busy, so
// callers must hold one.
void Tweens::Release(uint32_t slot) {
    Data& t = slots[slot];
    t.live = false;
    t.generation = NextGeneration(t.generation);
    ++t.epoch;
    released.push_back(slot);
}

void Tweens::FlushReleased() {
    // Callbacks of released tweens may still have been running; they are destroyed only now.
    std::vector<uint32_t> pending;
    // The list is swapped out first, because destroying a callback can run code that releases more
    // slots.
    pending.swap(released);
    for (uint32_t slot : pending) {
        uint32_t generation = slots[slot].generation;
        slots[slot] = Data{};
        slots[slot].generation = generation;
        freeSlots.push_back(slot);
    }
}

void Tweens::KillSlot(uint32_t slot, bool complete) {
    Data& t = slots[slot];
    if (!t.live) return;
    uint32_t generation = t.generation;
    if (complete && !t.completed) {
        CompleteSlot(slot);
        // A completion that auto-killed the tween has already run onKill. If it survived, even
        // through a restart, it is killed now.
        if (!t.live || t.generation != generation) return;  // completion killed it (auto-kill)
    }
    // Released before onKill, so the handle is already inactive inside the callback and a repeated
    // kill has no effect.
    Release(slot);
    if (t.onKill) t.onKill();
}

// Skips the remaining delay and jumps to the end. If the target is gone, the tween is killed
// instead, without onComplete.
void Tweens::CompleteSlot(uint32_t slot) {
    Data& t = slots[slot];
    if (!t.live || t.completed) return;
    if (!t.TargetAlive()) {
        KillSlot(slot, false);
        return;
    }
    // An Advance of this same tween further up the stack now stops, so it cannot run the
    // completion a second time.
    ++t.epoch;
    t.delayElapsed = t.delay;
    if (!t.started) Start(t);
    if (t.Endless()) {
        // End on a forward leg so the target rests at its end value.
        LoopState s = LoopStateOf(t, t.elapsed);
        // A yoyo on loop 2 ends after 3 loops. On loop 3, a backward leg, the count becomes 4 and
        // then 5, so the last loop is number 4, which runs forward.
        t.loops = s.loop + 1;
        if (t.loopType == LoopType::Yoyo && (s.loop & 1)) t.loops += 1;
    }
    Advance(slot, t.FullDuration(), true);
}

bool Tweens::IsActive(TweenHandle h) const { return Resolve(h) != nullptr; }

bool Tweens::IsPlaying(TweenHandle h) const {
    const Data* t = Resolve(h);
    return t && t->playing && !t->completed;
}

void Tweens::Pause(TweenHandle h) {
    if (Data* t = Resolve(h)) t->playing = false;
}

void Tweens::Play(TweenHandle h) {
    if (Data* t = Resolve(h)) t->playing = true;
}

void Tweens::Kill(TweenHandle h, bool complete) {
    if (!Resolve(h)) return;
    Busy guard(*this);
    KillSlot(h.slot, complete);
}

void Tweens::Complete(TweenHandle h) {
    if (!Resolve(h)) return;
    Busy guard(*this);
    CompleteSlot(h.slot);
}

// Keeps the captured start value and does not read the getter again. The delay runs anew, and an
// endless count that Complete had cut short is restored.
void Tweens::Restart(TweenHandle h) {
    Data* t = Resolve(h);
    if (!t) return;
    Busy guard(*this);
    ++t->epoch;
    t->completed = false;
    t->playing = true;
    t->delayElapsed = 0.0;
    t->loops = t->authoredLoops;
    if (t->started) {
        if (t->kind == ValueKind::Sequence) Rewind(*t);
        else ApplyValue(*t, 0.0);
    }
    t->elapsed = 0.0;
    t->rendered = false;
}

// Looks at root tweens only; a target id set on a sequence's child is not considered. Id 0 matches
// tweens that were given no target.
int Tweens::KillTarget(uint64_t targetId, bool complete) {
    Busy guard(*this);
    int killed = 0;
    size_t count = slots.size();
    for (size_t i = 1; i < count; ++i) {
        if (slots[i].live && slots[i].targetId == targetId) {
            KillSlot(uint32_t(i), complete);
            ++killed;
        }
    }
    return killed;
}

void Tweens::KillAll(bool complete) {
    Busy guard(*this);
    size_t count = slots.size();
    for (size_t i = 1; i < count; ++i)
        if (slots[i].live) KillSlot(uint32_t(i), complete);
}

// Counts paused tweens and finished ones kept without auto-kill as well; a sequence counts once,
// whatever it holds.
int Tweens::ActiveCount() const {
    int n = 0;
    for (size_t i = 1; i < slots.size(); ++i) n += slots[i].live ? 1 : 0;
    return n;
}

}  // namespace engine
