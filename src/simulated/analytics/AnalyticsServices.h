#pragma once
// Stand-ins for the outside analytics services, driven by frames (Advance once a frame) and
// writing down what they get in their journals:
// - GameAnalytics: progression, design and ad events once initialised (earlier calls are
//   dropped and counted, never stored); it hosts the remote configuration, a local JSON file
//   in the data folder, "ready" a few frames after initialisation.
// - MobileAnalytics: events held until the first collection setting, then journalled (true)
//   or dropped (false); its dependency check answers on a worker thread; crash reporting.
// - Attribution and Social: initialise, start, one record per event with ordered parameters.
// Keys given to any of them are never journalled.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace simulated::analytics {

class GameAnalytics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    enum class AdAction { Show };
    enum class AdType { Interstitial, RewardedVideo, Banner };

    struct Settings {
        int remoteReadyFrames = 3;
        std::filesystem::path remoteConfigFolder;  // empty: no remote configuration file
        std::string remoteConfigFile = "remoteconfig.json";
    };
    static constexpr std::size_t kMaxRemoteText = 256;

    static GameAnalytics& Default();
    void Configure(Settings settings);
    void ResetForTests();

    void Initialize(const std::string& gameKey, const std::string& secretKey);
    bool IsInitialized() const { return initialized; }
    void NewProgressionEvent(ProgressionStatus status, const std::string& name, int score);
    void NewProgressionEvent(ProgressionStatus status, const std::string& name);
    void NewDesignEvent(const std::string& name);
    void NewDesignEvent(const std::string& name, float value);
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement);
    long long DroppedCalls() const { return dropped; }

    bool IsRemoteConfigsReady() const { return remoteReady; }
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const;
    std::string GetABTestingId() const { return abId; }
    std::string GetABTestingVariantId() const { return abVariant; }
    // Called on the main thread each time the remote configuration is (re)delivered.
    int AddRemoteConfigsUpdatedListener(std::function<void()> listener);
    void RemoveRemoteConfigsUpdatedListener(int id);

    void Advance();

private:
    bool Accept(const char* call);
    void LoadRemoteConfig();

    Settings settings;
    bool initialized = false;
    long long dropped = 0;
    int framesToReady = -1;
    bool remoteReady = false;
    std::map<std::string, std::string> remoteValues;
    std::string abId, abVariant;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int lastListener = 0;
};

class MobileAnalytics {
public:
    using Value = std::variant<long long, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    struct Settings {
        int dependencyFrames = 2;
        bool dependenciesAvailable = true;
    };

    static MobileAnalytics& Default();
    void Configure(Settings settings);
    void ResetForTests();

    // The answer comes on a worker thread, dependencyFrames after the request.
    void CheckAndFixDependenciesAsync(std::function<void(bool available, const std::string& status)> done);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name, const Parameters& parameters = {});
    // Crash reporting of the same service.
    void SetCrashLogLevelDebug();
    void CrashReportingReady();

    std::size_t HeldEvents() const;
    void Advance();

private:
    void Journal(const std::string& name, const Parameters& parameters);

    Settings settings;
    mutable std::mutex lock;
    int collection = -1;  // -1: no setting yet
    std::vector<std::pair<std::string, Parameters>> held;
    struct Pending {
        int framesLeft;
        std::function<void(bool, const std::string&)> done;
    };
    std::vector<Pending> pending;
};

class Attribution {
public:
    static Attribution& Default();
    void ResetForTests();
    void InitSDK(const std::string& devKey, const std::string& appId);
    void StartSDK();
    void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);
    bool Started() const { return started; }

private:
    bool initialized = false;
    bool started = false;
};

class Social {
public:
    static Social& Default();
    void ResetForTests();
    bool IsInitialized() const { return initialized; }
    // Completes on the next Advance.
    void Init(std::function<void()> done);
    void ActivateApp();
    void Advance();

private:
    bool initialized = false;
    std::vector<std::function<void()>> pending;
};

}  // namespace simulated::analytics
