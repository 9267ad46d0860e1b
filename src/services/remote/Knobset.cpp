/*
 * Pulls remote texts into static game fields and reports what was received. Initialize lists the
 * fields, handles values that are already there, then listens for later updates. Each update asks
 * the service for every key, parses the text into the field, sends the analytics events and
 * finally runs the callbacks. Parsing is strict: a text that does not fit its field's type leaves
 * the field as it was.
 */
#include "services/remote/Knobset.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "services/ads/Monetizer.h"
#include "services/analytics/Emberlink.h"
#include "simulated/analytics/AnalyticsServices.h"

namespace CorvaneTools::Knobsets {
namespace {

using simulated::analytics::GameAnalytics;

std::string Trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Both strings must end together, so "true" matches "TRUE" but neither "tru" nor "trues".
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

}  // namespace

bool ParseBool(const std::string& text, bool& out) {
    const std::string t = Trim(text);
    if (EqualsIgnoringCase(t, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoringCase(t, "false")) {
        out = false;
        return true;
    }
    return false;
}

// Writes out only on success. The whole trimmed text must be a number: " 42 " gives 42, while
// "12.5" stops at the point and is refused, as is a value beyond the range of int such as
// "3000000000".
bool ParseInt(const std::string& text, int& out) {
    std::string t = Trim(text);
    // from_chars accepts a minus sign but no plus sign, so the plus is removed first.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    int value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size()) return false;
    out = value;
    return true;
}

// Invariant culture with thousands separators: commas are allowed in the integer part and
// ignored, so "45,5" reads as 455 (a decimal comma is not a decimal point).
bool ParseFloat(const std::string& text, float& out) {
    const std::string t = Trim(text);
    std::string cleaned;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) cleaned += t[i++];
    bool digits = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            cleaned += c;
            digits = true;
        } else if (c == ',') {
            // A comma needs a digit before it, so ",5" is refused while "1,234.5" is collected as
            // "1234.5". Group sizes are not checked.
            if (!digits) return false;
        } else {
            break;
        }
    }
    // Commas are no longer accepted after the point: "1.5,0" leaves ",0" unread and fails the
    // end-of-text check below.
    if (i < t.size() && t[i] == '.') {
        cleaned += t[i++];
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
            cleaned += t[i];
            digits = true;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" both pass. Words such as
    // "nan" collect no digit and end here.
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        cleaned += t[i++];
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) cleaned += t[i++];
        bool exponent = false;
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
            cleaned += t[i];
            exponent = true;
        }
        // An exponent mark needs digits after it: "1e3" reads as 1000, but "1e" and "1e+" are
        // refused.
        if (!exponent) return false;
    }
    if (i != t.size()) return false;
    const double value = std::strtod(cleaned.c_str(), nullptr);
    const float narrowed = static_cast<float>(value);
    // Not-a-number and infinities (also from overflow) are refused like a failed parse.
    if (!std::isfinite(narrowed)) return false;
    out = narrowed;
    return true;
}

// Gives text that the parsers above can read back, since it serves as the default handed to the
// service. "True" and "False" work because ParseBool ignores case.
std::string FieldText(const RemoteConfig::Field& field) {
    if (int* const* i = std::get_if<int*>(&field)) return std::to_string(**i);
    if (float* const* f = std::get_if<float*>(&field)) {
        char buffer[32];
        // Without a format argument, to_chars writes the shortest text that reads back as the same
        // float, for example "0.1" for 0.1f.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, **f);
        return error == std::errc() ? std::string(buffer, end) : "0";
    }
    if (bool* const* b = std::get_if<bool*>(&field)) return **b ? "True" : "False";
    return *std::get<std::string*>(field);
}

RemoteConfig::RemoteConfig(RemoteConfigAttribute attribute, Field f)
    : key(std::move(attribute.key)), description(std::move(attribute.description)), field(f) {
    // Set in the body because field is declared after type and value, and so is not yet
    // constructed when their initialisers would run.
    type = std::holds_alternative<int*>(field)     ? "Int"
           : std::holds_alternative<float*>(field) ? "Float"
           : std::holds_alternative<bool*>(field)  ? "Bool"
                                                   : "String";
    value = FieldText(field);
}

// The text is kept even when it does not parse. An int field at 3 given "abc" stays 3 while value
// becomes "abc", and that text is what gets reported and passed as the next default.
void RemoteConfig::SetValue(const std::string& text) {
    value = text;
    if (int** i = std::get_if<int*>(&field)) {
        int parsed;
        if (ParseInt(text, parsed)) **i = parsed;
    } else if (float** f = std::get_if<float*>(&field)) {
        float parsed;
        if (ParseFloat(text, parsed)) **f = parsed;
    } else if (bool** b = std::get_if<bool*>(&field)) {
        bool parsed;
        if (ParseBool(text, parsed)) **b = parsed;
    } else {
        *std::get<std::string*>(field) = text;
    }
}

// These are addresses of static members, so a parsed value takes effect without any Monetizer
// object and the pointers stay valid for the whole run.
std::vector<RemoteConfig> Knobset::MarkedFields() {
    return {
        RemoteConfig({"minAdTime", "The minimum time between two full screen ad"}, &Monetizer::minTimeBetweenAds),
        RemoteConfig({"minInterLvl", "The minimum level to play inter"}, &Monetizer::minLevelToPlayInterstitial),
    };
}

void Knobset::OnFirstFrame() {
    if (initializeAtStart) Initialize();
}

void Knobset::OnDestroyed() {
    // A listener of 0 means none is registered.
    if (listener) GameAnalytics::Default().RemoveRemoteConfigsUpdatedListener(listener);
    listener = 0;
    Singleton::OnDestroyed();
}

void Knobset::Initialize() {
    // The list must be built first, because the update handler walks remoteConfigs and would
    // otherwise apply nothing.
    RegisterRemoteConfigsAttributes();
    GameAnalytics& service = GameAnalytics::Default();
    if (service.IsRemoteConfigsReady()) OnRemoteConfigsUpdatedEvent();
    // Calling Initialize again replaces the earlier listener, so one update is not handled twice.
    if (listener) service.RemoveRemoteConfigsUpdatedListener(listener);
    engine::Ref<Knobset> self = this;
    listener = service.AddRemoteConfigsUpdatedListener([self] {
        if (Knobset* k = self.Get()) k->OnRemoteConfigsUpdatedEvent();
    });
}

// Rebuilds the entries from the fields' present values, so a repeated call takes earlier remote
// values as defaults. It also clears onRemoteConfigsUpdateds: subscribers must be added
// afterwards, or use WhenRemoteConfigFetched, whose list is left alone.
void Knobset::RegisterRemoteConfigsAttributes() {
    remoteConfigs = MarkedFields();
    onRemoteConfigsUpdateds.clear();
}

void Knobset::OnRemoteConfigsUpdatedEvent() {
    GameAnalytics& service = GameAnalytics::Default();
    using CorvaneTools::Emberlinks::Emberlink;
    Emberlink* builder = Emberlink::Instance();
    // With no Emberlink instance a placeholder collects the parameters and is never sent, which
    // spares the loop a null check.
    Emberlink::EventData event = builder ? builder->EventCustom("knobset_remoteconfigs") : Emberlink::NewEventData("");
    for (RemoteConfig& config : remoteConfigs) {
        const std::string text = service.GetRemoteConfigsValueAsString(config.key, config.value);
        config.SetValue(text);
        // The game analytics service gets one event per key, such as
        // "Knobset:RemoteConfigs:minAdTime:45" for a remote "45", while Emberlink gets a single
        // event carrying all keys.
        service.NewDesignEvent("Knobset:RemoteConfigs:" + config.key + ":" + config.value);
        event.AddParameter(config.key, text);
    }
    if (builder) event.Send();
    const std::string id = service.GetABTestingId();
    const std::string variant = service.GetABTestingVariantId();
    service.NewDesignEvent("Knobset:ABTesting:" + id + ":" + variant);
    if (builder) {
        Emberlink::EventData ab = builder->EventCustom("knobset_abtesting");
        ab.AddParameter("id", id).AddParameter("variantid", variant);
        ab.Send();
    }
    RemoteConfigFetched();
}

// Subscribers in onRemoteConfigsUpdateds run on every update, those in whenRemoteConfigFetched
// only once.
void Knobset::RemoteConfigFetched() {
    for (auto& action : onRemoteConfigsUpdateds)
        if (action) action();
    // Set before the waiting actions run, so one that calls WhenRemoteConfigFetched again is
    // served at once. The list is moved out first, so nothing alters it during the loop.
    isRemoteConfigFetched = true;
    auto waiting = std::move(whenRemoteConfigFetched);
    whenRemoteConfigFetched.clear();
    for (auto& action : waiting)
        if (action) action();
}

void Knobset::WhenRemoteConfigFetched(std::function<void()> action) {
    if (isRemoteConfigFetched) {
        if (action) action();
        return;
    }
    whenRemoteConfigFetched.push_back(std::move(action));
}

}  // namespace CorvaneTools::Knobsets
