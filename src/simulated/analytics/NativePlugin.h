#pragma once
// A stand-in for the publisher's native plug-in (consent window and cross-promotion). It
// registers its two classes, answers every callback from its own two worker threads after a
// number of frames, keeps the consent status in its own small file (plugin/consent.json in the
// data folder) and journals every call and callback with the thread that made it.
//
// Determinism: the main thread hands each due answer to its worker in Advance and waits for
// it, so the workers really make the calls while seeded runs still write the same journal.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace simulated::analytics {

// The plug-in's callback interfaces; the bridge implements them.
struct SimpleCallback {
    virtual ~SimpleCallback() = default;
    virtual void OnCallback() = 0;
};
struct BoolResultCallback {
    virtual ~BoolResultCallback() = default;
    virtual void OnResult(bool value) = 0;
};
struct IntResultCallback {
    virtual ~IntResultCallback() = default;
    virtual void OnResult(int value) = 0;
};
struct OnErrorCallback {
    virtual ~OnErrorCallback() = default;
    virtual void OnError(const std::string& message) = 0;
};

enum class ConsentAnswer { Accept, Refuse, Never };

class NativePlugin {
public:
    static constexpr const char* kWrapperClass = "PromotionWrapper";
    static constexpr const char* kHelperClass = "PromotionHelper";

    struct Settings {
        bool inRegion = true;                 // the consent window applies to the user's region
        bool answerWindow = true;             // false: only the placeholder's buttons answer
        ConsentAnswer answer = ConsentAnswer::Accept;
        int initFrames = 2;                   // LoadInitialData's answer
        int windowFrames = 30;                // the consent window's answer
        int squareFrames = 2;
        std::filesystem::path folder;         // where plugin/consent.json lives; empty: memory only
        std::vector<std::string> classes{kWrapperClass, kHelperClass};
    };
    // The plug-in's consent status (its own numbering, the bridge maps it).
    static constexpr int kAccepted = 0, kRefused = 1, kFirstLaunch = 2;

    static NativePlugin& Default();
    NativePlugin();
    ~NativePlugin();
    NativePlugin(const NativePlugin&) = delete;
    NativePlugin& operator=(const NativePlugin&) = delete;

    void Configure(Settings settings);
    // Stops and joins the two workers; later requests are journalled and never answered.
    void Shutdown();
    bool IsRunning() const { return running; }

    bool HasClass(std::string_view name) const;

    // PromotionHelper's static calls.
    void LoadInitialData(std::shared_ptr<SimpleCallback> done);
    int IsCorvaneGdprOptin();
    bool isPolicyWindowEnabled();
    void OpenCorvaneGdprWindow(std::shared_ptr<BoolResultCallback> result);
    void ShowPromotion(std::shared_ptr<IntResultCallback> result, std::shared_ptr<SimpleCallback> closed);
    void FetchSquare(std::shared_ptr<SimpleCallback> ready);
    void ShowSquare(float x, float y, float scaleX, float scaleY, float rotation, bool useNormalized);
    void RemoveSquare();
    int ReturnGDPRAge();
    void SetErrorCallback(std::shared_ptr<OnErrorCallback> callback);
    // Makes worker 2 call the error callback on the next frame.
    void RaiseError(const std::string& message);

    // The open consent window, for the placeholder view; Answer is its buttons.
    bool WindowOpen() const { return windowOpen; }
    void Answer(bool accepted);

    void Advance();

private:
    struct Job {
        std::int64_t due;
        std::uint64_t order;
        int worker;  // 0 or 1
        std::function<void()> run;
    };
    struct Worker {
        std::thread thread;
        std::mutex lock;
        std::condition_variable wake;
        std::function<void()> job;
        bool busy = false;
        bool stop = false;
    };
    void Schedule(int worker, int frames, std::function<void()> run);
    void WorkerLoop(Worker& worker, int index);
    void RunOn(Worker& worker, std::function<void()> run);
    void SetStatus(int status);
    int LoadStatus();
    void StartWorkers();

    Settings settings;
    Worker workers[2];
    bool running = false;
    std::int64_t frame = 0;
    std::uint64_t nextOrder = 0;
    std::vector<Job> jobs;
    int status = -1;  // -1: not read yet
    bool windowOpen = false;
    std::shared_ptr<BoolResultCallback> windowResult;
    std::shared_ptr<OnErrorCallback> errorCallback;
};

}  // namespace simulated::analytics
