#pragma once
// The toolkit's wrapper around the mobile analytics and crash-reporting service: checks the
// service's dependencies once, queues every event and setting until it is ready, numbers the
// run's events, measures the session's play time, and builds the standard events.
//
// Ready: the dependency answer arrives on a worker thread. The queue is drained in a loop under
// its lock (take, run, take again) and "ready" is set only by a take that finds it empty, so
// nothing queued is ever overtaken by a later send. After a failed check sends are dropped.
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/data/Fields.h"
#include "foundation/core/singletons/Singleton.h"
#include "services/promo/CorvanePromo.h"

namespace CorvaneTools::Emberlinks {

class Emberlink : public CorvaneTools::Core::DesignPatterns::Singleton<Emberlink> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Emberlinks.Emberlink";

    enum class EndStatus { Win = 0, Lose = 1, Undefined = 2 };
    enum class AdsTypes { Banner = 0, Interstitial = 1, Rewarded = 2, CrossPromo = 3 };
    enum class AdsStatus : int { Show = 0, Hide = 1, Completed = 2, Canceled = 3, Proposed = 4, Click = 5 };
    enum class NotificationTypes { Requested = 0, Granted = 1, NotGranted = 2, Open = 3 };
    enum class EconomyStatus { Earn = 0, Spend = 1 };

    using Value = std::variant<long long, double, std::string>;

    struct EventData {
        std::string name;
        std::vector<std::pair<std::string, Value>> parameters;
        EventData& AddParameter(const std::string& key, long long value);
        EventData& AddParameter(const std::string& key, int value) { return AddParameter(key, static_cast<long long>(value)); }
        EventData& AddParameter(const std::string& key, const std::string& value);
        EventData& AddParameter(const std::string& key, const char* value) { return AddParameter(key, std::string(value)); }
        EventData& AddParameter(const std::string& key, double value);
        void Send() const;
        void SendInternal() const;
    };

    // Builders; each numbered one starts with "seq_id" and "sess_playtime".
    static EventData NewEventData(const std::string& name);
    EventData EventCustom(const std::string& name);
    EventData NewEvent(const std::string& name);
    EventData EventProgressionCustom(const std::string& status, int index, const std::string& id);
    EventData EventProgressionStart(int index, const std::string& id);
    EventData EventProgressionEnd(int index, const std::string& id, EndStatus endStatus, float duration);
    EventData EventAds(AdsTypes type, AdsStatus status, const std::string& location, bool isFake);
    EventData EventNotification(NotificationTypes type);
    EventData EventEconomy(EconomyStatus status, const std::string& currencyType, int value, int valueInWallet,
                           const std::string& location);
    EventData EventShopEnter();
    EventData EventShopBuy(const std::string& objectId, const std::string& currencyType, int value);
    EventData EventShopExit(int totalPurchases);
    static EventData EventPrediction(const std::string& name);
    static EventData EventRoas(const std::string& name);

    // Any thread.
    void WhenServiceReady(std::function<void()> action);
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsServiceReady() const;
    bool DependenciesFailed() const;

    std::int32_t SequenceId() const { return sequenceId; }
    float SessionPlaytime() const { return sessionPlaytime; }
    // The frame's play time: the monotonic span since the last frame, clamped to [0, 1] s.
    void AddFrameTime(double nowSeconds);

    // The dependency answer (the service's worker thread; tests call it directly).
    void OnDependencies(bool available, const std::string& status);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool isServiceReady = false;
    bool dependenciesFailed = false;
    bool saidDropped = false;
    std::vector<std::function<void()>> whenServiceReady;
    double previousDateTimeNow = 0.0;
    bool hasPrevious = false;
    double timeSpan = 0.0;
    std::int32_t sequenceId = 0;
    float sessionPlaytime = 0.0f;
    bool setAnalyticsCollectionEnabledValue = false;
    bool setAnalyticsCollectionEnabledWhenReady = false;
    mutable std::mutex lock;
};

// Switches the service's data collection with the user's consent: one second after its first
// frame with the stored answer, then on every consent result.
class EmberlinkCrossPromoCallbacks : public CorvaneCrossPromotion::NativeSDK::CorvaneCallbackBehaviour {
public:
    void OnGDPRResult(const CorvaneCrossPromotion::NativeSDK::OnGDPRResultArgs& args) override;

protected:
    void OnFirstFrame() override;
};

// The game's start-up component for the same service's crash reporting.
class CrashReporting : public CorvaneTools::Core::DesignPatterns::Singleton<CrashReporting> {
public:
    static constexpr const char* kFullTypeName = "CrashReporting";
    bool debugService = false;

protected:
    void OnFirstFrame() override;
};

inline std::span<const engine::EnumName<Emberlink::AdsStatus>> EnumNames(Emberlink::AdsStatus) {
    using S = Emberlink::AdsStatus;
    static constexpr std::array<engine::EnumName<S>, 6> names{{
        {S::Show, "Show"},
        {S::Hide, "Hide"},
        {S::Completed, "Completed"},
        {S::Canceled, "Canceled"},
        {S::Proposed, "Proposed"},
        {S::Click, "Click"},
    }};
    return names;
}

}  // namespace CorvaneTools::Emberlinks

using AdsStatus = CorvaneTools::Emberlinks::Emberlink::AdsStatus;
