#pragma once
// Runs actions posted from any thread (the native plug-in's callbacks) on the main thread,
// once a frame, in posting order. Lives on the hidden kept object "__CorvaneMainThreadExecuter".
// The instance is published atomically before any plug-in call can answer; once it is gone,
// posts are dropped instead of reaching freed memory.
#include <atomic>
#include <functional>

#include "engine/core/Component.h"

namespace CorvaneCrossPromotion::NativeSDK {

class MainThreadExecuter : public engine::Component {
public:
    static constexpr const char* kObjectName = "__CorvaneMainThreadExecuter";

    // Main thread only: creates the object and its component unless one exists.
    static void Initialize();
    // The instance; none (after an error line) when it was never initialised.
    static MainThreadExecuter* Instance();
    static bool Exists() { return instance.load(std::memory_order_acquire) != nullptr; }

    // Any thread. Dropped (counted) when no executer lives.
    static void RunInUpdate(std::function<void()> action);
    static long long DroppedPosts();

    // Takes every waiting action under the lock, then runs them outside it; what they post
    // waits for the next frame.
    void RunPending();
    static std::size_t Waiting();

protected:
    void OnFrame() override { RunPending(); }
    void OnDestroyed() override;

private:
    static inline std::atomic<MainThreadExecuter*> instance{nullptr};
};

}  // namespace CorvaneCrossPromotion::NativeSDK
