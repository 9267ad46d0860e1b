#include "simulated/analytics/AnalyticsServices.h"

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/Escape.h"
#include "simulated/analytics/Journals.h"

namespace simulated::analytics {
namespace {

// The switch has no default, so a compiler can warn when a new status lacks a name; the "?" covers
// values outside the enumeration.
const char* StatusName(GameAnalytics::ProgressionStatus status) {
    switch (status) {
        case GameAnalytics::ProgressionStatus::Start: return "start";
        case GameAnalytics::ProgressionStatus::Complete: return "complete";
        case GameAnalytics::ProgressionStatus::Fail: return "fail";
    }
    return "?";
}

const char* AdTypeName(GameAnalytics::AdType type) {
    switch (type) {
        case GameAnalytics::AdType::Interstitial: return "interstitial";
        case GameAnalytics::AdType::RewardedVideo: return "rewardedvideo";
        case GameAnalytics::AdType::Banner: return "banner";
    }
    return "?";
}

// Assigning by name folds repeats: a later value replaces the earlier one. The last branch takes a
// string by elimination, so a fourth alternative in Value would make std::get throw there.
engine::Json ParametersJson(const MobileAnalytics::Parameters& parameters) {
    engine::Json object = engine::Json::object();
    for (const auto& [name, value] : parameters) {
        if (const long long* i = std::get_if<long long>(&value))
            object[name] = *i;
        else if (const double* d = std::get_if<double>(&value))
            object[name] = JsonNumber(*d);
        else
            object[name] = std::get<std::string>(value);
    }
    return object;
}

}  // namespace

// [SECTION] Game analytics

GameAnalytics& GameAnalytics::Default() {
    static GameAnalytics service;
    return service;
}

// Initialize reads the delay at once, so it must be configured before that call; the folder and
// file name are read only when the configuration is delivered.
void GameAnalytics::Configure(Settings value) {
    settings = std::move(value);
}

// Assigning a fresh object also drops the listeners and restarts their ids, so an id kept from
// before may later name another listener.
void GameAnalytics::ResetForTests() {
    *this = GameAnalytics();
}

// Later calls change nothing, so the countdown can't be restarted and the call is journalled once.
void GameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
    if (initialized) return;
    initialized = true;
    // A negative delay is raised to 0 because Advance takes a negative count to mean that nothing
    // is due, and would never deliver.
    framesToReady = std::max(0, settings.remoteReadyFrames);
    // Keys stay out of the journal: only whether they were given.
    Journals::Write(Destination::GameAnalytics, "call", "initialize",
                    {{"has_game_key", !gameKey.empty()}, {"has_secret_key", !secretKey.empty()}});
}

// Gate for the event methods: a call before Initialize raises the dropped count and leaves no
// other trace.
bool GameAnalytics::Accept(const char*) {
    if (initialized) return true;
    ++dropped;
    return false;
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& name, int score) {
    if (!Accept("progression")) return;
    Journals::Write(Destination::GameAnalytics, "call", "progression",
                    {{"status", StatusName(status)}, {"progression", name}, {"score", score}});
}

// Leaves the "score" field out altogether, so a record without a score differs from one with a
// score of 0.
void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& name) {
    if (!Accept("progression")) return;
    Journals::Write(Destination::GameAnalytics, "call", "progression",
                    {{"status", StatusName(status)}, {"progression", name}});
}

void GameAnalytics::NewDesignEvent(const std::string& name) {
    if (!Accept("design")) return;
    Journals::Write(Destination::GameAnalytics, "call", "design", {{"event", name}});
}

void GameAnalytics::NewDesignEvent(const std::string& name, float value) {
    if (!Accept("design")) return;
    Journals::Write(Destination::GameAnalytics, "call", "design",
                    {{"event", name}, {"value", JsonNumber(static_cast<double>(value))}});
}

// AdAction has a single value, so the action is written as fixed text; a second one would need a
// mapping like AdTypeName.
void GameAnalytics::NewAdEvent(AdAction, AdType type, const std::string& sdkName, const std::string& placement) {
    if (!Accept("ad")) return;
    Journals::Write(Destination::GameAnalytics, "call", "ad",
                    {{"action", "show"}, {"type", AdTypeName(type)}, {"sdk", sdkName}, {"placement", placement}});
}

// The default is returned before delivery, after a refused file and for an unknown key. An empty
// text in the file counts as a value and is returned as it is.
std::string GameAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                         const std::string& defaultValue) const {
    auto it = remoteValues.find(key);
    return it == remoteValues.end() ? defaultValue : it->second;
}

// Ids start at 1 and aren't reused when a listener is removed. A listener added after the delivery
// isn't called for it, so callers should also test IsRemoteConfigsReady.
int GameAnalytics::AddRemoteConfigsUpdatedListener(std::function<void()> listener) {
    listeners.emplace_back(++lastListener, std::move(listener));
    return lastListener;
}

void GameAnalytics::RemoveRemoteConfigsUpdatedListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

// The file: {"configs": {"key": "text", ...}, "ab_id": "text", "ab_variant_id": "text"}, all
// optional. Anything else (not JSON, wrong types, texts past kMaxRemoteText) is refused whole:
// one line, the defaults hold and the file is left as it is.
void GameAnalytics::LoadRemoteConfig() {
    // Old values go first, so each early return below leaves the defaults in force.
    remoteValues.clear();
    abId.clear();
    abVariant.clear();
    if (settings.remoteConfigFolder.empty()) return;
    engine::JsonFileResult file = engine::ReadJsonFile(settings.remoteConfigFolder, settings.remoteConfigFolder / settings.remoteConfigFile,
                                                       engine::FileCaps::kJsonAsset);
    // No file is an ordinary case and passes without a warning; other read failures are logged.
    if (file.status == engine::ReadStatus::Missing) return;
    const std::string where = "Remote configuration " + engine::EscapeControl(settings.remoteConfigFile);
    if (file.status != engine::ReadStatus::Ok) {
        engine::Log::Warning(where + ": " + file.error + "; defaults kept");
        return;
    }
    const engine::Json& doc = file.value;
    auto refuse = [&](const std::string& why) { engine::Log::Warning(where + ": " + why + "; defaults kept"); };
    if (!doc.is_object()) return refuse("not a JSON object");
    // Checks one text and logs its own refusal, so callers only need to return on false. The limit
    // is inclusive and counts bytes: 256 pass, 257 are refused.
    auto text = [&](const engine::Json& value, const std::string& what, std::string& out) {
        if (!value.is_string()) {
            refuse(what + " is not a text");
            return false;
        }
        if (value.get_ref<const std::string&>().size() > kMaxRemoteText) {
            refuse(what + " is longer than " + std::to_string(kMaxRemoteText) + " characters");
            return false;
        }
        out = value.get<std::string>();
        return true;
    };
    // Everything is gathered in locals and moved to the members only after the last check. With
    // {"a": "1", "b": 2} under "configs", "b" is refused and "a" isn't kept either.
    std::map<std::string, std::string> values;
    std::string id, variant;
    if (doc.contains("configs")) {
        const engine::Json& configs = doc["configs"];
        if (!configs.is_object()) return refuse("\"configs\" is not an object");
        for (const auto& [key, value] : configs.items()) {
            if (key.size() > kMaxRemoteText) return refuse("a key is longer than 256 characters");
            std::string out;
            if (!text(value, "\"" + engine::EscapeControl(key) + "\"", out)) return;
            values[key] = std::move(out);
        }
    }
    if (doc.contains("ab_id") && !text(doc["ab_id"], "\"ab_id\"", id)) return;
    if (doc.contains("ab_variant_id") && !text(doc["ab_variant_id"], "\"ab_variant_id\"", variant)) return;
    remoteValues = std::move(values);
    abId = std::move(id);
    abVariant = std::move(variant);
}

// The count is tested before it is lowered: with 3, three calls bring it to 0 and the fourth
// delivers. That call leaves it at -1, which makes later calls return at once.
void GameAnalytics::Advance() {
    if (framesToReady < 0) return;
    if (framesToReady-- > 0) return;
    LoadRemoteConfig();
    // Ready means that the attempt is over, even if the file was missing or refused. It is set
    // before the listeners run, so they can read the flag and the values.
    remoteReady = true;
    Journals::Write(Destination::GameAnalytics, "callback", "remote_configs_ready",
                    {{"values", static_cast<int>(remoteValues.size())}, {"ab_id", abId}, {"ab_variant_id", abVariant}});
    // A listener may add or remove listeners: call a copy.
    auto copy = listeners;
    for (auto& [id, listener] : copy)
        if (listener) listener();
}

// [SECTION] Mobile analytics and crash reporting

MobileAnalytics& MobileAnalytics::Default() {
    static MobileAnalytics service;
    return service;
}

// The delay is read when a check is requested, but the availability only when it is answered, so
// changing the latter still affects pending checks.
void MobileAnalytics::Configure(Settings value) {
    std::lock_guard guard(lock);
    settings = value;
}

// Resets field by field, because a class holding a std::mutex can't be assigned as a whole.
void MobileAnalytics::ResetForTests() {
    std::lock_guard guard(lock);
    settings = {};
    collection = -1;
    held.clear();
    pending.clear();
}

// Each request has its own countdown, and several may be pending. The call is journalled before it
// is queued, so its record precedes the answer's.
void MobileAnalytics::CheckAndFixDependenciesAsync(std::function<void(bool, const std::string&)> done) {
    Journals::Write(Destination::CrashReports, "call", "check_dependencies");
    std::lock_guard guard(lock);
    pending.push_back({std::max(0, settings.dependencyFrames), std::move(done)});
}

// Must be called without the lock, as both callers do. Distinct names are written directly in the
// order given; a repeated one goes through a Json object, so a=1, b=2, a=3 becomes a=3, b=2.
void MobileAnalytics::Journal(const std::string& name, const Parameters& parameters) {
    // A name given twice keeps its first place and its last value, as the document would.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t j = i + 1; j < parameters.size(); ++j)
            if (parameters[i].first == parameters[j].first) {
                Journals::Write(Destination::MobileAnalytics, "call", "log_event",
                                {{"event", name}, {"parameters", ParametersJson(parameters)}});
                return;
            }
    FieldsText fields;
    fields.Key("event").Value(name).Key("parameters").BeginObject();
    for (const auto& [key, value] : parameters) {
        fields.Key(key);
        std::visit([&fields](const auto& v) { fields.Value(v); }, value);
    }
    fields.EndObject();
    Journals::Write(Destination::MobileAnalytics, "call", "log_event", fields);
}

// Only the first setting decides about held events: true releases them in order, false discards
// them. Later settings just switch journalling on or off.
void MobileAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::vector<std::pair<std::string, Parameters>> release;
    {
        std::lock_guard guard(lock);
        const bool first = collection < 0;
        collection = enabled ? 1 : 0;
        if (first) {
            if (enabled) release = std::move(held);
            // Runs on both paths: it discards refused events, and it makes the vector certainly
            // empty after the move.
            held.clear();
        }
    }
    // A refusal leaves nothing in the journal: the service keeps no data then.
    if (enabled) Journals::Write(Destination::MobileAnalytics, "call", "set_collection", {{"enabled", true}});
    // Comes after the set_collection record, so the journal shows the consent before the events it
    // released.
    for (const auto& [name, parameters] : release) Journal(name, parameters);
}

// Before any setting the event is copied into the held list, since the caller's parameters may be
// gone by the time it is released.
void MobileAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
    {
        std::lock_guard guard(lock);
        if (collection < 0) {
            held.emplace_back(name, parameters);
            return;
        }
        if (collection == 0) return;
    }
    Journal(name, parameters);
}

void MobileAnalytics::SetCrashLogLevelDebug() {
    Journals::Write(Destination::CrashReports, "call", "set_log_level", {{"level", "debug"}});
}

void MobileAnalytics::CrashReportingReady() {
    Journals::Write(Destination::CrashReports, "call", "crash_reporting_ready");
}

std::size_t MobileAnalytics::HeldEvents() const {
    std::lock_guard guard(lock);
    return held.size();
}

void MobileAnalytics::Advance() {
    std::vector<std::function<void(bool, const std::string&)>> due;
    bool available = true;
    {
        std::lock_guard guard(lock);
        available = settings.dependenciesAvailable;
        for (auto it = pending.begin(); it != pending.end();) {
            // With a delay of 2, the first two calls lower the count to 0 and the third answers; a
            // delay of 0 answers on the first.
            if (it->framesLeft-- <= 0) {
                due.push_back(std::move(it->done));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Callbacks run after the lock is released: a worker calling LogEvent would otherwise wait for
    // a mutex held by the thread that is joining it.
    for (auto& done : due) {
        const std::string status = available ? "Available" : "UnavailableMissing";
        Journals::Write(Destination::CrashReports, "callback", "dependencies", {{"status", status}});
        // The real client answers on a worker thread; joined here so seeded runs repeat.
        std::thread worker([&done, available, &status] {
            // The captured references stay valid because the join comes before they go out of
            // scope. The callback must not throw, as an exception leaving a thread's function ends
            // the process.
            if (done) done(available, status);
        });
        worker.join();
    }
}

// [SECTION] Attribution and social

Attribution& Attribution::Default() {
    static Attribution service;
    return service;
}

void Attribution::ResetForTests() {
    *this = Attribution();
}

void Attribution::InitSDK(const std::string& devKey, const std::string& appId) {
    initialized = true;
    Journals::Write(Destination::Attribution, "call", "init",
                    {{"has_dev_key", !devKey.empty()}, {"has_app_id", !appId.empty()}});
}

void Attribution::StartSDK() {
    started = true;
    Journals::Write(Destination::Attribution, "call", "start");
}

// Parameters are assigned by name, so a key given twice keeps its last value. Neither flag is
// tested: events are journalled whether or not the service was started.
void Attribution::SendEvent(const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& parameters) {
    engine::Json values = engine::Json::object();
    for (const auto& [key, value] : parameters) values[key] = value;
    Journals::Write(Destination::Attribution, "call", "event", {{"event", name}, {"parameters", values}});
}

Social& Social::Default() {
    static Social service;
    return service;
}

void Social::ResetForTests() {
    *this = Social();
}

// Only queues the callback, even when already initialised, so it never runs inside this call. An
// empty function is accepted and skipped later.
void Social::Init(std::function<void()> done) {
    Journals::Write(Destination::Social, "call", "init");
    pending.push_back(std::move(done));
}

void Social::ActivateApp() {
    Journals::Write(Destination::Social, "call", "activate_app");
}

void Social::Advance() {
    if (pending.empty()) return;
    // The list is taken over before the callbacks run, so an Init made from one of them waits for
    // the next Advance. Requests gathered since the last call share one init_done record.
    auto due = std::move(pending);
    pending.clear();
    initialized = true;
    Journals::Write(Destination::Social, "callback", "init_done");
    for (auto& done : due)
        if (done) done();
}

}  // namespace simulated::analytics
