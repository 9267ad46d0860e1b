/*
 * Hands actions from any thread to the main thread through one process-wide queue guarded by a
 * mutex. RunInUpdate appends while the queue is open, and RunPending, called every frame, swaps
 * the waiting list out and runs it. Initialize opens the queue and OnDestroyed closes it; posts
 * outside that span are only counted.
 */
#include "services/promo/MainThreadExecuter.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace CorvaneCrossPromotion::NativeSDK {
namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> updateActions;
    std::vector<std::function<void()>> running;  // reused, so a frame allocates nothing
    bool open = false;
    long long dropped = 0;
};

Queue& Shared() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadExecuter::Initialize() {
    if (Exists()) return;
    engine::SceneObject& object = engine::SceneObject::Create(kObjectName);
    engine::KeepAcrossLoads(object);
    MainThreadExecuter& executer = object.AddComponent<MainThreadExecuter>();
    {
        // The queue opens before the instance is published, so a thread that sees Exists() become
        // true does not have its post dropped for coming too early.
        std::lock_guard guard(Shared().lock);
        Shared().open = true;
    }
    instance.store(&executer, std::memory_order_release);
}

MainThreadExecuter* MainThreadExecuter::Instance() {
    MainThreadExecuter* live = instance.load(std::memory_order_acquire);
    if (!live) engine::Log::Error("MainThreadExecuter must be initialized on the main thread before use");
    return live;
}

void MainThreadExecuter::RunInUpdate(std::function<void()> action) {
    Queue& q = Shared();
    std::lock_guard guard(q.lock);
    if (!q.open) {
        ++q.dropped;
        return;
    }
    q.updateActions.push_back(std::move(action));
}

long long MainThreadExecuter::DroppedPosts() {
    std::lock_guard guard(Shared().lock);
    return Shared().dropped;
}

std::size_t MainThreadExecuter::Waiting() {
    std::lock_guard guard(Shared().lock);
    return Shared().updateActions.size();
}

void MainThreadExecuter::RunPending() {
    Queue& q = Shared();
    {
        std::lock_guard guard(q.lock);
        if (q.updateActions.empty()) return;
        // running was cleared at the end of the last pass, so the swap leaves updateActions empty
        // but with its capacity kept. Running outside the lock matters: an action that calls
        // RunInUpdate would otherwise lock the same mutex twice.
        q.running.swap(q.updateActions);
    }
    for (auto& action : q.running)
        if (action) action();
    q.running.clear();
}

void MainThreadExecuter::OnDestroyed() {
    // Only the published instance may close the queue; a stray second component going away must
    // not stop the live one.
    if (instance.load(std::memory_order_acquire) != this) return;
    instance.store(nullptr, std::memory_order_release);
    Queue& q = Shared();
    std::lock_guard guard(q.lock);
    q.open = false;
    q.updateActions.clear();
}

}  // namespace CorvaneCrossPromotion::NativeSDK
