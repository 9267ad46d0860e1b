/*
 * Builds analytics events and passes them to MobileAnalytics once its dependency check has
 * answered. A builder fills an EventData with ordered key-value pairs; Send hands a copy to
 * WhenServiceReady, which runs it at once, queues it, or drops it after a failed check. OnCreated
 * starts the check, and OnDependencies settles it by draining or clearing the queue. The mutex
 * guards the readiness flags and the queue, while the frame callbacks add up the play time stamped
 * on numbered events. Two further components switch data collection on consent and announce crash
 * reporting as ready.
 */
#include "services/analytics/Emberlink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "services/promo/CorvanePromo.h"
#include "simulated/analytics/AnalyticsServices.h"

namespace CorvaneTools::Emberlinks {
namespace {

using simulated::analytics::MobileAnalytics;

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// and a plain char holding a non-ASCII byte can be negative.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The switch has no default, so a compiler can warn when an enumerator is added without a case.
// The return after it covers a value cast from outside the enum.
const char* EndName(Emberlink::EndStatus s) {
    switch (s) {
        case Emberlink::EndStatus::Win: return "win";
        case Emberlink::EndStatus::Lose: return "lose";
        case Emberlink::EndStatus::Undefined: return "undefined";
    }
    return "undefined";
}

const char* AdsTypeName(Emberlink::AdsTypes t) {
    switch (t) {
        case Emberlink::AdsTypes::Banner: return "banner";
        case Emberlink::AdsTypes::Interstitial: return "interstitial";
        case Emberlink::AdsTypes::Rewarded: return "rewarded";
        case Emberlink::AdsTypes::CrossPromo: return "crosspromo";
    }
    // Reached only by a value outside the enum, which is then reported as a banner.
    return "banner";
}

const char* NotificationName(Emberlink::NotificationTypes t) {
    switch (t) {
        case Emberlink::NotificationTypes::Requested: return "requested";
        case Emberlink::NotificationTypes::Granted: return "granted";
        case Emberlink::NotificationTypes::NotGranted: return "notgranted";
        case Emberlink::NotificationTypes::Open: return "open";
    }
    return "requested";
}

}  // namespace

// [SECTION] Events

Emberlink::EventData& Emberlink::EventData::AddParameter(const std::string& key, long long value) {
    // Keys are not checked for duplicates: adding one twice stores two entries, in call order.
    // Returning the event itself is what lets the builders chain calls.
    parameters.emplace_back(key, value);
    return *this;
}
Emberlink::EventData& Emberlink::EventData::AddParameter(const std::string& key, const std::string& value) {
    parameters.emplace_back(key, value);
    return *this;
}
Emberlink::EventData& Emberlink::EventData::AddParameter(const std::string& key, double value) {
    parameters.emplace_back(key, value);
    return *this;
}

// Without an Emberlink instance the event is dropped with no log line.
void Emberlink::EventData::Send() const {
    Emberlink* service = Emberlink::Instance();
    if (!service) return;
    // The action may run long after the caller's event, possibly a temporary, has been destroyed,
    // so it owns a copy.
    EventData copy = *this;
    service->WhenServiceReady([copy] { copy.SendInternal(); });
}

// Runs inside the action that Send queues; a direct call would skip the wait for readiness.
void Emberlink::EventData::SendInternal() const {
    MobileAnalytics::Parameters values;
    values.reserve(parameters.size());
    for (const auto& [key, value] : parameters) values.emplace_back(key, value);
    MobileAnalytics::Default().LogEvent(name, values);
}

Emberlink::EventData Emberlink::NewEventData(const std::string& name) {
    return EventData{name, {}};
}

// The number is taken when the event is built, not when it is sent, so an event built and then
// discarded leaves a gap. Play time is cut to whole seconds: 12.9 is sent as 12.
Emberlink::EventData Emberlink::EventCustom(const std::string& name) {
    EventData e = NewEventData(name);
    e.AddParameter("seq_id", static_cast<long long>(sequenceId++));
    e.AddParameter("sess_playtime", static_cast<long long>(std::floor(sessionPlaytime)));
    return e;
}

// Shares its counter with EventCustom under other key names, so mixing the two still gives one
// sequence: after EventCustom takes 4, NewEvent takes 5.
Emberlink::EventData Emberlink::NewEvent(const std::string& name) {
    EventData e = NewEventData(name);
    e.AddParameter("SequenceId", static_cast<long long>(sequenceId++));
    e.AddParameter("SessionPlayTime", static_cast<long long>(std::floor(sessionPlaytime)));
    return e;
}

Emberlink::EventData Emberlink::EventProgressionCustom(const std::string& status, int index, const std::string& id) {
    EventData e = EventCustom("custom_progression_level");
    e.AddParameter("status", status).AddParameter("index", index).AddParameter("id", id);
    return e;
}

Emberlink::EventData Emberlink::EventProgressionStart(int index, const std::string& id) {
    return EventProgressionCustom("start", index, id);
}

// Built on the same base as the start event, so both carry status, index and id under the same
// keys; the result and duration are appended after them.
Emberlink::EventData Emberlink::EventProgressionEnd(int index, const std::string& id, EndStatus endStatus,
                                                    float duration) {
    EventData e = EventProgressionCustom("end", index, id);
    e.AddParameter("end_status", EndName(endStatus)).AddParameter("time", static_cast<double>(duration));
    return e;
}

// The status text is lowercased, so Click is sent as "click". Value has no boolean alternative, so
// is_fake travels as text.
Emberlink::EventData Emberlink::EventAds(AdsTypes type, AdsStatus status, const std::string& location, bool isFake) {
    EventData e = EventCustom("custom_ads");
    e.AddParameter("type", AdsTypeName(type))
        .AddParameter("status", Lower(engine::EnumText(status)))
        .AddParameter("location", location)
        .AddParameter("is_fake", isFake ? "true" : "false");
    return e;
}

Emberlink::EventData Emberlink::EventNotification(NotificationTypes type) {
    EventData e = EventCustom("custom_notification");
    e.AddParameter("type", NotificationName(type));
    return e;
}

Emberlink::EventData Emberlink::EventEconomy(EconomyStatus status, const std::string& currencyType, int value,
                                             int valueInWallet, const std::string& location) {
    EventData e = EventCustom("custom_economy");
    e.AddParameter("status", status == EconomyStatus::Earn ? "earn" : "spend")
        .AddParameter("type", currencyType)
        .AddParameter("value", value)
        .AddParameter("in_wallet", valueInWallet)
        .AddParameter("location", location);
    return e;
}

Emberlink::EventData Emberlink::EventShopEnter() {
    EventData e = EventCustom("custom_shop");
    e.AddParameter("status", "Enter");
    return e;
}

Emberlink::EventData Emberlink::EventShopBuy(const std::string& objectId, const std::string& currencyType, int value) {
    EventData e = EventCustom("custom_shop");
    e.AddParameter("status", "Buy").AddParameter("object_id", objectId).AddParameter("currency", currencyType);
    // A value of zero or less leaves currency_value out altogether instead of sending 0.
    if (value > 0) e.AddParameter("currency_value", value);
    return e;
}

Emberlink::EventData Emberlink::EventShopExit(int totalPurchases) {
    EventData e = EventCustom("custom_shop");
    e.AddParameter("status", "Exit").AddParameter("total_purchases", totalPurchases);
    return e;
}

// Carries neither number nor play time, so it needs no instance and does not advance sequenceId.
Emberlink::EventData Emberlink::EventPrediction(const std::string& name) {
    return NewEventData("prediction_" + name);
}

Emberlink::EventData Emberlink::EventRoas(const std::string& name) {
    return NewEventData("roas_" + name);
}

// [SECTION] Readiness

void Emberlink::WhenServiceReady(std::function<void()> action) {
    {
        std::lock_guard guard(lock);
        // Failure is tested first because isServiceReady stays false after a failed check: without
        // this branch, actions would pile up in a queue that is not drained again.
        if (dependenciesFailed) {
            if (!saidDropped) {
                saidDropped = true;
                engine::Log::Warning("Emberlink: the analytics service is unavailable; events are dropped");
            }
            return;
        }
        if (!isServiceReady) {
            whenServiceReady.push_back(std::move(action));
            return;
        }
    }
    // Runs outside the lock: the mutex is not recursive, so an action calling back into this class
    // would otherwise deadlock.
    action();
}

void Emberlink::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard guard(lock);
        if (!isServiceReady && !dependenciesFailed) {
            setAnalyticsCollectionEnabledValue = enabled;
            // No second action is queued. A later call just overwrites the stored value, which the
            // action reads when it runs and not when it is queued.
            if (setAnalyticsCollectionEnabledWhenReady) return;
            setAnalyticsCollectionEnabledWhenReady = true;
            // The last value asked for before readiness is the one applied.
            whenServiceReady.push_back([this] {
                bool value;
                {
                    std::lock_guard inner(lock);
                    value = setAnalyticsCollectionEnabledValue;
                }
                MobileAnalytics::Default().SetAnalyticsCollectionEnabled(value);
            });
            return;
        }
        if (dependenciesFailed) return;
    }
    MobileAnalytics::Default().SetAnalyticsCollectionEnabled(enabled);
}

bool Emberlink::IsServiceReady() const {
    std::lock_guard guard(lock);
    return isServiceReady;
}

bool Emberlink::DependenciesFailed() const {
    std::lock_guard guard(lock);
    return dependenciesFailed;
}

// Queued actions run on the thread that delivers this answer, while actions passed in after
// readiness run on their caller's thread, so an action must not rely on either one.
void Emberlink::OnDependencies(bool available, const std::string& status) {
    if (!available) {
        {
            std::lock_guard guard(lock);
            dependenciesFailed = true;
            whenServiceReady.clear();
        }
        engine::Log::Error("Emberlink: could not resolve the analytics service's dependencies: " + status);
        return;
    }
    // Take, run, take again: ready only once a take finds the queue empty.
    for (;;) {
        std::vector<std::function<void()>> taken;
        {
            std::lock_guard guard(lock);
            if (whenServiceReady.empty()) {
                isServiceReady = true;
                return;
            }
            // The swap leaves an empty queue behind, so actions can add new ones during the loop
            // below without disturbing the vector being walked.
            taken.swap(whenServiceReady);
        }
        for (auto& action : taken)
            if (action) action();
    }
}

void Emberlink::OnCreated() {
    Singleton::OnCreated();
    MobileAnalytics::Default().CheckAndFixDependenciesAsync(
        [this](bool available, const std::string& status) { OnDependencies(available, status); });
}

// [SECTION] Play time

void Emberlink::AddFrameTime(double now) {
    // The first call has no earlier frame to measure from, so it sets the baseline and adds
    // nothing.
    if (!hasPrevious) {
        previousDateTimeNow = now;
        hasPrevious = true;
        return;
    }
    // The clamp keeps a long pause from counting as play and a backward step from subtracting.
    // Calls at 10.0, 10.5 and 40.0 add 0.5 and then 1.0, giving 1.5 seconds.
    timeSpan = std::clamp(now - previousDateTimeNow, 0.0, 1.0);
    previousDateTimeNow = now;
    sessionPlaytime += static_cast<float>(timeSpan);
}

void Emberlink::OnFirstFrame() {
    AddFrameTime(engine::Time::RealtimeSinceStartup());
}

void Emberlink::OnFrame() {
    AddFrameTime(engine::Time::RealtimeSinceStartup());
}

// [SECTION] Consent and crash reporting

void EmberlinkCrossPromoCallbacks::OnFirstFrame() {
    // The lambda must capture nothing: its closure is a temporary that is gone when the coroutine
    // resumes after the wait. The service is therefore looked up after the delay.
    StartRoutine([]() -> engine::Routine {
        co_await engine::WaitRealSeconds{1.0};
        if (Emberlink* service = Emberlink::Instance())
            service->SetAnalyticsCollectionEnabled(CorvaneCrossPromotion::NativeSDK::CorvanePromo::GetGdprValue());
    }());
}

void EmberlinkCrossPromoCallbacks::OnGDPRResult(const CorvaneCrossPromotion::NativeSDK::OnGDPRResultArgs& args) {
    if (Emberlink* service = Emberlink::Instance()) service->SetAnalyticsCollectionEnabled(args.HasBeenAccepted);
}

void CrashReporting::OnFirstFrame() {
    // Copied to a local so that the callback, which may come later, does not have to reach back
    // into this component.
    const bool debug = debugService;
    MobileAnalytics::Default().CheckAndFixDependenciesAsync([debug](bool available, const std::string& status) {
        if (!available) {
            engine::Log::Error("CrashReporting: could not resolve the crash reporting dependencies: " + status);
            return;
        }
        if (debug) MobileAnalytics::Default().SetCrashLogLevelDebug();
        MobileAnalytics::Default().CrashReportingReady();
        engine::Log::Info("CrashReporting: crash reporting is ready");
    });
}

}  // namespace CorvaneTools::Emberlinks
