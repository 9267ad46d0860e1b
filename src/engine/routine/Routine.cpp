/*
 * Keeps a table of started coroutines and, once per routines phase, resumes those whose wait is
 * over. StartRoutine puts a routine in a slot and runs it to its first wait; the awaiter there
 * calls SetRoutineWait, and ResumeRoutines later tests that wait through Ready, in start order.
 * Resume and Free enter coroutine frames, whose code may start or stop other routines. So a
 * routine on the call stack is only marked for stopping, and Resume frees it when control returns.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/internal/RuntimeAccess.h"
#include "engine/routine/internal/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {
namespace {

// Summed frame steps must not cost an extra frame to rounding.
constexpr double kTimeSlack = 1e-9;

// Destroying root ends a whole nested chain, because each awaiting frame owns its child's frame
// through ChildAwaiter. The leaf is a plain reference into that chain and is never destroyed by
// itself.
struct Record {
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one that waits
    Ref<Component> host;
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;  // frame the wait began; waits end in a later frame
    double until = 0;
    bool (*check)(void*) = nullptr;
    void* checkData = nullptr;
    std::uint32_t generation = 1;
    bool live = false;
    bool running = false;  // on the call stack now: stopping it must wait for its next suspension
    bool stopRequested = false;
};

struct Scheduler {
    std::vector<Record> records = std::vector<Record>(1);  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;
    std::vector<RoutineHandle> order;  // start order; stale entries are skipped and squeezed out
    std::size_t liveCount = 0;
};

// Allocated once and never deleted, so no destructor at exit runs over suspended routines.
Scheduler& TheScheduler() {
    static Scheduler& scheduler = *new Scheduler();
    return scheduler;
}

// Slots are reused, so the generation tells old handles apart: {3, 1} finds nothing once slot 3
// was freed and went to generation 2. The pointer is good only until the table grows, which
// running routine code can cause.
Record* Find(RoutineHandle handle) {
    Scheduler& s = TheScheduler();
    if (handle.slot == 0 || handle.slot >= s.records.size()) return nullptr;
    Record& record = s.records[handle.slot];
    return record.live && record.generation == handle.generation ? &record : nullptr;
}

void Free(std::uint32_t slot) {
    Scheduler& s = TheScheduler();
    Record& record = s.records[slot];
    if (!record.live) return;
    // Copied out because the record is wiped before the frame dies. Code called from the frame's
    // destructors then finds the handle already stale and the slot ready for reuse.
    Routine::Handle root = record.root;
    if (Component* host = record.host.Get()) --RuntimeAccess::RoutineCount(*host);
    std::uint32_t generation = record.generation + 1;
    record = Record();
    // Generation 0 is skipped on wrap-around, since a default RoutineHandle carries it.
    record.generation = generation == 0 ? 1 : generation;
    s.freeSlots.push_back(slot);
    --s.liveCount;
    // Last: destroying the frame runs destructors of its locals, which may call back in.
    if (root) root.destroy();
}

// Resumes the waiting routine; frees it when it finished or was stopped meanwhile.
void Resume(std::uint32_t slot) {
    Scheduler& s = TheScheduler();
    Record& record = s.records[slot];
    std::coroutine_handle<> leaf = record.leaf;
    record.running = true;
    // Cleared before the run, so the old wait cannot count again; a new one is set only if the
    // routine suspends on another wait.
    record.wait = WaitKind::None;
    leaf.resume();
    Record& after = s.records[slot];  // the table may have grown meanwhile
    after.running = false;
    if (after.stopRequested || after.root.done()) Free(slot);
}

// Tells whether the recorded wait is over. WaitSeconds{0.5} begun in frame 10 at time scale 1 has
// until = 10/60 + 0.5, reached in frame 40; the slack keeps rounding in the summed game time from
// moving that to frame 41.
bool Ready(const Record& record) {
    std::int64_t frame = Time::FrameCount();
    // A routine started in the Frame phase reaches ResumeRoutines later in that same frame; this
    // line keeps even a zero-second wait from ending there.
    if (frame <= record.waitFrame) return false;
    switch (record.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return Time::GameTime() + kTimeSlack >= record.until;
        case WaitKind::UnscaledTime:
            return Time::UnscaledTime() + kTimeSlack >= record.until;
        case WaitKind::Predicate:
            return record.check(record.checkData);
        case WaitKind::None:
            return false;
    }
    return false;
}

}  // namespace

// Called from await_suspend while the routine is still inside Resume. For a predicate, data points
// to the awaiter in the suspended coroutine frame, so it lives exactly as long as that wait.
void SetRoutineWait(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double until,
                    bool (*check)(void*), void* data) {
    Record& record = TheScheduler().records[slot];
    record.leaf = leaf;
    record.wait = kind;
    record.waitFrame = Time::FrameCount();
    record.until = until;
    record.check = check;
    record.checkData = data;
}

// FinalAwaiter asks this before handing control back to a parent, so a stopped or failed child
// does not let its parent go on.
bool RoutineStopRequested(std::uint32_t slot) {
    Scheduler& s = TheScheduler();
    return slot < s.records.size() && s.records[slot].stopRequested;
}

// Must run while an exception is being handled, because the bare throw below rethrows the current
// one to read its message. Setting stopRequested makes Resume free the whole chain afterwards.
void ReportRoutineException(std::uint32_t slot) {
    std::string where = "a routine";
    Scheduler& s = TheScheduler();
    if (slot < s.records.size()) {
        s.records[slot].stopRequested = true;
        if (Component* host = s.records[slot].host.Get()) where += " of \"" + host->Name() + "\"";
    }
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + where + ", the routine stops: " + e.what());
    } catch (...) {
        Log::Error("Exception in " + where + ", the routine stops");
    }
}

double RoutineGameTime() {
    return Time::GameTime();
}
double RoutineUnscaledTime() {
    return Time::UnscaledTime();
}

// Takes over the coroutine frame. On the early returns routine still owns it, so its destructor
// destroys the frame without running the body.
RoutineHandle StartRoutine(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    if (!RuntimeAccess::HostActive(host)) {
        std::string name = RuntimeAccess::HostOf(host) != nullptr ? host.Name() : std::string("(not added)");
        Log::Error("StartRoutine: \"" + name + "\" is inactive or destroyed; the routine does not run");
        return {};
    }
    Scheduler& s = TheScheduler();
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.records.size());
        s.records.emplace_back();
    }
    Record& record = s.records[slot];
    record.root = routine.Release();
    record.leaf = record.root;
    record.host = Ref<Component>(&host);
    record.live = true;
    // Set before the first run, because the awaiters find their record through this number; nested
    // children copy it from their parent.
    record.root.promise().record = slot;
    ++RuntimeAccess::RoutineCount(host);
    ++s.liveCount;
    // Built and queued before Resume, which may grow the table or free this record. A routine that
    // ends without waiting returns a handle that is already stale.
    RoutineHandle handle{slot, record.generation};
    s.order.push_back(handle);
    Resume(slot);  // to the first wait, now
    return handle;
}

void StopRoutine(Component& host, RoutineHandle handle) {
    Record* record = Find(handle);
    // A component can stop only routines it hosts; a stale handle or another host's handle is
    // ignored.
    if (record == nullptr || record->host.Get() != &host) return;
    if (record->running) {
        record->stopRequested = true;
    } else {
        Free(handle.slot);
    }
}

void StopRoutinesOf(Component& host) {
    if (RuntimeAccess::RoutineCount(host) == 0) return;
    Scheduler& s = TheScheduler();
    // Indexed, with the size read anew each time, because destructors run by Free may start
    // routines and append to order.
    for (std::size_t i = 0; i < s.order.size(); ++i) {
        RoutineHandle handle = s.order[i];
        Record* record = Find(handle);
        if (record == nullptr || record->host.Get() != &host) continue;
        if (record->running) {
            record->stopRequested = true;
        } else {
            Free(handle.slot);
        }
    }
}

void ResumeRoutines() {
    Scheduler& s = TheScheduler();
    std::size_t count = s.order.size();  // ones started now already ran to their first wait
    for (std::size_t i = 0; i < count; ++i) {
        RoutineHandle handle = s.order[i];
        Record* record = Find(handle);
        if (record == nullptr || record->running) continue;
        if (!record->host) {  // host gone without telling us
            Free(handle.slot);
            continue;
        }
        if (Ready(*record)) Resume(handle.slot);
    }
    // Squeezed only after the loop, so the indexes above stay valid while routines come and go.
    std::erase_if(s.order, [](RoutineHandle handle) { return Find(handle) == nullptr; });
}

void ResetRoutines() {
    Scheduler& s = TheScheduler();
    for (std::uint32_t slot = 1; slot < s.records.size(); ++slot)
        if (s.records[slot].live && !s.records[slot].running) Free(slot);
    s = Scheduler();
}

std::size_t LiveRoutineCount() {
    return TheScheduler().liveCount;
}

}  // namespace detail

// False as soon as a stop is requested, even if the routine is still on the call stack until its
// next suspension.
bool IsRoutineRunning(RoutineHandle handle) {
    const detail::Record* record = detail::Find(handle);
    return record != nullptr && !record->stopRequested;
}

}  // namespace engine
