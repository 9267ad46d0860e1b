#pragma once
// Time-sliced routines on C++20 coroutines. A routine is a coroutine returning
// engine::Routine, started on a component:
//
//     engine::Routine Blink(Lamp& lamp) {
//         while (true) {
//             lamp.Toggle();
//             co_await engine::WaitSeconds{0.5};        // scaled: slows with the time scale, holds at 0
//         }
//     }
//     RoutineHandle h = component.StartRoutine(Blink(lamp));   // runs to its first wait at once
//
// Waits: NextFrame{}, WaitSeconds{s} (game time), WaitRealSeconds{s} (unscaled time,
// counted in frames of the fixed step, so headless runs stay deterministic),
// WaitUntil{predicate} (checked at once, then once per frame), and `co_await Other()`,
// which runs the other routine to its end before going on.
// Every wait resumes in a later frame (NextFrame and zero-second waits: the next one),
// in the routines phase of the frame, in the order the routines were started.
// The coroutine frame is allocated once when the routine is called; waiting allocates nothing.
// A routine stops when its host object is deactivated or destroyed, on StopRoutine or
// StopAllRoutines; disabling only the component does not stop it.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class Component;

struct RoutineHandle {
    std::uint32_t slot = 0;  // 0: no routine
    std::uint32_t generation = 0;
    bool IsNull() const { return slot == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

struct NextFrame {};
struct WaitSeconds {
    double seconds = 0;  // game seconds; <= 0 waits one frame
};
struct WaitRealSeconds {
    double seconds = 0;  // unscaled seconds; <= 0 waits one frame
};
template <typename Predicate>
struct WaitUntil {
    Predicate predicate;  // bool(); kept inside the routine's frame while waiting
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Whether the routine is still running (not finished, not stopped).
bool IsRoutineRunning(RoutineHandle handle);

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, UnscaledTime, Predicate };
void SetRoutineWait(std::uint32_t record, std::coroutine_handle<> leaf, WaitKind kind, double until,
                    bool (*check)(void*), void* data);
bool RoutineStopRequested(std::uint32_t record);
void ReportRoutineException(std::uint32_t record);
double RoutineGameTime();
double RoutineUnscaledTime();
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }

    // For the scheduler: takes over the coroutine frame.
    Handle Release() { return std::exchange(handle, {}); }

private:
    friend struct promise_type;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

struct Routine::promise_type {
    std::uint32_t record = 0;              // the scheduler record of the outermost routine
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
            promise_type& promise = self.promise();
            // A routine that failed stops whole: its parent must not go on.
            if (promise.continuation && !detail::RoutineStopRequested(promise.record))
                return promise.continuation;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportRoutineException(record); }

    struct WaitAwaiter {
        detail::WaitKind kind;
        double until;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) const {
            detail::SetRoutineWait(self.promise().record, self, kind, until, nullptr, nullptr);
        }
        void await_resume() const noexcept {}
    };

    template <typename Predicate>
    struct PredicateAwaiter {
        Predicate predicate;
        bool await_ready() { return static_cast<bool>(predicate()); }
        void await_suspend(Handle self) {
            detail::SetRoutineWait(self.promise().record, self, detail::WaitKind::Predicate, 0, &Check, this);
        }
        void await_resume() const noexcept {}
        static bool Check(void* self) {
            return static_cast<bool>(static_cast<PredicateAwaiter*>(self)->predicate());
        }
    };

    struct ChildAwaiter {
        Routine child;  // owns the child's frame until the await ends
        bool await_ready() const noexcept { return !child.handle || child.handle.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) {
            child.handle.promise().record = parent.promise().record;
            child.handle.promise().continuation = parent;
            return child.handle;  // start the child now; it hands control back when it ends
        }
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(NextFrame) { return {detail::WaitKind::NextFrame, 0}; }
    WaitAwaiter await_transform(WaitSeconds wait) {
        return {detail::WaitKind::GameTime, detail::RoutineGameTime() + wait.seconds};
    }
    WaitAwaiter await_transform(WaitRealSeconds wait) {
        return {detail::WaitKind::UnscaledTime, detail::RoutineUnscaledTime() + wait.seconds};
    }
    template <typename Predicate>
    PredicateAwaiter<Predicate> await_transform(WaitUntil<Predicate> wait) {
        return {std::move(wait.predicate)};
    }
    ChildAwaiter await_transform(Routine&& child) { return {std::move(child)}; }
    ChildAwaiter await_transform(Routine& child) { return {std::move(child)}; }
};

}  // namespace engine
