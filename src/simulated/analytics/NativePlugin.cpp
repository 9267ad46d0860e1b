/*
 * Plays the plug-in by queueing each answer as a job with a due frame and running it on one of two
 * worker threads. A call journals itself and goes through Schedule; Advance later collects the due
 * jobs and RunOn hands them over one by one, blocking until each is done. That blocking is what
 * lets jobs touch the object's members, and even schedule more jobs, without a lock of their own.
 * Configure must come first, since without running workers nothing is queued.
 */
#include "simulated/analytics/NativePlugin.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/FileIO.h"
#include "simulated/analytics/Journals.h"

namespace simulated::analytics {
namespace {

constexpr const char* kStatusFile = "plugin/consent.json";

// The journal adds the calling thread's name to these records, so a request shows its caller's
// thread and a callback the worker that made it.
void Record(std::string_view kind, std::string_view name, engine::Json fields = engine::Json::object()) {
    Journals::Write(Destination::PlugIn, kind, name, std::move(fields));
}

}  // namespace

NativePlugin& NativePlugin::Default() {
    static NativePlugin plugin;
    return plugin;
}

NativePlugin::NativePlugin() = default;

// The workers must be joined first: destroying a std::thread that is still joinable ends the
// program.
NativePlugin::~NativePlugin() {
    Shutdown();
}

void NativePlugin::Configure(Settings value) {
    // The old workers are stopped before settings and state change, so no job can see them half
    // replaced.
    Shutdown();
    settings = std::move(value);
    jobs.clear();
    frame = 0;
    // Makes the next LoadStatus read the file again, as the folder may have changed.
    status = -1;
    windowOpen = false;
    windowResult.reset();
    errorCallback.reset();
    StartWorkers();
}

void NativePlugin::StartWorkers() {
    if (running) return;
    running = true;
    for (int i = 0; i < 2; ++i) {
        Worker& w = workers[i];
        // Both flags are reset before the thread exists, so no lock is needed here.
        w.stop = false;
        w.busy = false;
        w.thread = std::thread([this, &w, i] { WorkerLoop(w, i); });
    }
}

void NativePlugin::Shutdown() {
    if (!running) return;
    // Both workers are told to stop before either is joined. The flag is set under the lock so
    // that a worker about to sleep cannot miss the wake-up. This must not run on a worker, which
    // would then join itself.
    for (Worker& w : workers) {
        {
            std::lock_guard guard(w.lock);
            w.stop = true;
        }
        w.wake.notify_all();
    }
    for (Worker& w : workers)
        if (w.thread.joinable()) w.thread.join();
    running = false;
    // Answers still waiting are dropped, and the callbacks they hold are released without being
    // called.
    jobs.clear();
    windowResult.reset();
    errorCallback.reset();
}

// Sleeps until there is a job or a stop. The job is looked at first, so one already handed over is
// finished before the thread ends.
void NativePlugin::WorkerLoop(Worker& w, int index) {
    Journals::SetThreadName(index == 0 ? "plugin-worker-1" : "plugin-worker-2");
    std::unique_lock guard(w.lock);
    for (;;) {
        w.wake.wait(guard, [&w] { return w.stop || w.job; });
        if (w.job) {
            std::function<void()> job = std::move(w.job);
            w.job = nullptr;
            // The job runs unlocked, and busy is cleared only once it has returned, which is what
            // releases RunOn.
            guard.unlock();
            job();
            guard.lock();
            w.busy = false;
            w.wake.notify_all();
            continue;
        }
        if (w.stop) return;
    }
}

// Hands over one job and waits for its end. A single condition variable serves both directions, so
// each side waits on its own predicate and ignores the other's notifications. With stop set, the
// job is dropped.
void NativePlugin::RunOn(Worker& w, std::function<void()> run) {
    std::unique_lock guard(w.lock);
    if (w.stop) return;
    w.job = std::move(run);
    w.busy = true;
    w.wake.notify_all();
    w.wake.wait(guard, [&w] { return !w.busy; });
}

bool NativePlugin::HasClass(std::string_view name) const {
    return std::find(settings.classes.begin(), settings.classes.end(), name) != settings.classes.end();
}

// Due jobs run in the first Advance that reaches their frame. At frame 10, a delay of 2 is due at
// 12, the second Advance from now; delays of 0 and 1 both run in the next one, and a negative
// delay counts as 0.
void NativePlugin::Schedule(int worker, int frames, std::function<void()> run) {
    if (!running) return;  // shut down: nobody answers
    jobs.push_back({frame + std::max(0, frames), nextOrder++, worker, std::move(run)});
}

void NativePlugin::Advance() {
    ++frame;
    if (!running) return;
    // Due jobs in the order they were scheduled; a job may schedule more (for a later frame).
    std::vector<Job> due;
    // Jobs not yet due are kept in front and the due ones are moved out before any runs, because a
    // running job may push to this vector and reallocate it.
    auto split = std::stable_partition(jobs.begin(), jobs.end(), [this](const Job& j) { return j.due > frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(jobs.end()));
    jobs.erase(split, jobs.end());
    std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) { return a.order < b.order; });
    for (Job& job : due) RunOn(workers[job.worker], std::move(job.run));
}

// Reads the file at most once per Configure. A missing file quietly means first launch; bad
// content or a value outside 0 to 2 means the same with a warning. A stored 1 answers kRefused, a
// stored 7 answers kFirstLaunch.
int NativePlugin::LoadStatus() {
    if (status >= 0) return status;
    // Set before the read, so every early return leaves a cached answer and the warning is not
    // repeated.
    status = kFirstLaunch;
    if (settings.folder.empty()) return status;
    engine::JsonFileResult file = engine::ReadJsonFile(settings.folder, settings.folder / kStatusFile, 4096);
    if (file.status == engine::ReadStatus::Missing) return status;
    if (file.status == engine::ReadStatus::Ok && file.value.is_object() && file.value.contains("status") &&
        file.value["status"].is_number_integer()) {
        const int value = file.value["status"].get<int>();
        if (value >= kAccepted && value <= kFirstLaunch) return status = value;
    }
    engine::Log::Warning("Plug-in: " + std::string(kStatusFile) + " is unreadable; consent asked again");
    return status;
}

void NativePlugin::SetStatus(int value) {
    // Memory is updated first, so the answer holds for this run even if the write fails. A folder
    // that could not be created shows up as that failed write.
    status = value;
    if (settings.folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(settings.folder / "plugin", error);
    engine::Json doc = {{"status", value}};
    if (!engine::WriteFileAtomic(settings.folder / kStatusFile, doc.dump()).ok)
        engine::Log::Warning("Plug-in: could not write " + std::string(kStatusFile));
}

void NativePlugin::LoadInitialData(std::shared_ptr<SimpleCallback> done) {
    Record("call", "LoadInitialData");
    // The captured shared pointer keeps the callback alive until the answer. The record is written
    // first, so it precedes whatever the callback journals, and it is written even without a
    // callback.
    Schedule(0, settings.initFrames, [done] {
        Record("callback", "LoadInitialData.OnCallback");
        if (done) done->OnCallback();
    });
}

int NativePlugin::IsCorvaneGdprOptin() {
    // Outside a consent region there is nothing to ask: accepted.
    const int value = settings.inRegion ? LoadStatus() : kAccepted;
    Record("call", "IsCorvaneGdprOptin", {{"answer", value}});
    return value;
}

bool NativePlugin::isPolicyWindowEnabled() {
    Record("call", "isPolicyWindowEnabled", {{"answer", settings.inRegion}});
    return settings.inRegion;
}

void NativePlugin::OpenCorvaneGdprWindow(std::shared_ptr<BoolResultCallback> result) {
    Record("call", "OpenCorvaneGdprWindow");
    windowOpen = true;
    windowResult = std::move(result);
    // With no automatic answer the window stays open until Answer is called from outside.
    if (!settings.answerWindow || settings.answer == ConsentAnswer::Never) return;
    const bool accepted = settings.answer == ConsentAnswer::Accept;
    Schedule(1, settings.windowFrames, [this, accepted] { Answer(accepted); });
}

// Reached from the scheduled job or from a button. Whichever comes first closes the window, and
// the other then finds windowOpen false and does nothing.
void NativePlugin::Answer(bool accepted) {
    if (!windowOpen) return;
    windowOpen = false;
    // Stored before the callback runs, so a callback that asks for the status gets the new one.
    SetStatus(accepted ? kAccepted : kRefused);
    // Taken out of the member before it is called, so the callback may open the window again and
    // register another.
    std::shared_ptr<BoolResultCallback> result = std::move(windowResult);
    windowResult.reset();
    if (Journals::ThreadName() == "main") {
        // A button of the placeholder: the answer still comes from the plug-in's thread.
        Schedule(1, 0, [result, accepted] {
            Record("callback", "OpenCorvaneGdprWindow.OnResult", {{"accepted", accepted}});
            if (result) result->OnResult(accepted);
        });
        return;
    }
    Record("callback", "OpenCorvaneGdprWindow.OnResult", {{"accepted", accepted}});
    if (result) result->OnResult(accepted);
}

void NativePlugin::ShowPromotion(std::shared_ptr<IntResultCallback> result, std::shared_ptr<SimpleCallback> closed) {
    Record("call", "ShowPromotion");
    // Both callbacks belong to one job, so the result always comes before the close, in the same
    // frame.
    Schedule(0, settings.squareFrames, [result, closed] {
        Record("callback", "ShowPromotion.OnResult", {{"result", 0}});
        if (result) result->OnResult(0);
        Record("callback", "ShowPromotion.OnClosed");
        if (closed) closed->OnCallback();
    });
}

void NativePlugin::FetchSquare(std::shared_ptr<SimpleCallback> ready) {
    Record("call", "FetchSquare");
    Schedule(0, settings.squareFrames, [ready] {
        Record("callback", "FetchSquare.OnCallback");
        if (ready) ready->OnCallback();
    });
}

void NativePlugin::ShowSquare(float x, float y, float scaleX, float scaleY, float rotation, bool useNormalized) {
    // The floats widen to double on the way, so a scale of 0.1f is journalled as
    // 0.10000000149011612.
    Record("call", "ShowSquare",
           {{"x", JsonNumber(x)}, {"y", JsonNumber(y)}, {"scale_x", JsonNumber(scaleX)},
            {"scale_y", JsonNumber(scaleY)}, {"rotation", JsonNumber(rotation)}, {"normalized", useNormalized}});
}

void NativePlugin::RemoveSquare() {
    Record("call", "RemoveSquare");
}

int NativePlugin::ReturnGDPRAge() {
    Record("call", "ReturnGDPRAge", {{"answer", 16}});
    return 16;
}

void NativePlugin::SetErrorCallback(std::shared_ptr<OnErrorCallback> callback) {
    Record("call", "SetErrorCallback");
    errorCallback = std::move(callback);
}

void NativePlugin::RaiseError(const std::string& message) {
    // Copied now, so an error already raised still goes to the callback that was set at the time.
    std::shared_ptr<OnErrorCallback> callback = errorCallback;
    Schedule(1, 0, [callback, message] {
        Record("callback", "OnError", {{"message", message}});
        if (callback) callback->OnError(message);
    });
}

}  // namespace simulated::analytics
