/*
 * Implements the two platform sides and the log helper they share. The device side checks that the
 * needed plug-in class exists, then wraps the caller's callbacks in proxy objects that the plug-in
 * calls back. A proxy posts the answer to the MainThreadExecuter, so it reaches the caller in a
 * later step and not inside the request. The editor side uses neither plug-in nor executer: the
 * answers it gives run on the caller's stack before the method returns.
 */
#include "services/promo/CorvanePromotion.h"

#include "engine/core/Log.h"
#include "services/promo/MainThreadExecuter.h"
#include "simulated/analytics/NativePlugin.h"

namespace CorvaneCrossPromotion::NativeSDK {
namespace {

using simulated::analytics::NativePlugin;

constexpr const char* kPrefix = "CorvaneSDK > ";

// The proxies run no game code on the plug-in's thread: they only post.
struct AndroidSimpleCallback final : simulated::analytics::SimpleCallback {
    explicit AndroidSimpleCallback(std::function<void()> action) : action(std::move(action)) {}
    void OnCallback() override {
        // The member is kept, not moved from, so the proxy can serve more than one callback.
        if (action) MainThreadExecuter::RunInUpdate(action);
    }
    std::function<void()> action;
};

// One template serves the bool and int answers, which differ only in value type and in the plug-in
// interface they implement.
template <typename T, typename Interface>
struct AndroidResultProxy : Interface {
    explicit AndroidResultProxy(std::function<void(T)> action) : action(std::move(action)) {}
    void OnResult(T value) override {
        if (!action) return;
        // The job owns copies of the action and the value, so it stays valid even if the plug-in
        // releases the proxy before the job runs.
        MainThreadExecuter::RunInUpdate([action = action, value] { action(value); });
    }
    std::function<void(T)> action;
};
using AndroidBoolResultProxy = AndroidResultProxy<bool, simulated::analytics::BoolResultCallback>;
using AndroidIntResultProxy = AndroidResultProxy<int, simulated::analytics::IntResultCallback>;

struct AndroidOnErrorProxy final : simulated::analytics::OnErrorCallback {
    explicit AndroidOnErrorProxy(std::function<void(std::string)> action) : action(std::move(action)) {}
    void OnError(const std::string& message) override {
        if (!action) return;
        // The message arrives by reference and is copied, since the job runs after OnError has
        // returned.
        MainThreadExecuter::RunInUpdate([action = action, message] { action(message); });
    }
    std::function<void(std::string)> action;
};

}  // namespace

// Levels 0 and 1 both log as info. Any value outside 0 to 3, LogLevel::NONE (4) included, logs a
// fixed error line in place of the text.
void Log::LogMessage(const std::string& text, int level) {
    switch (level) {
        case 0:
        case 1: engine::Log::Info(kPrefix + text); break;
        case 2: engine::Log::Warning(kPrefix + text); break;
        case 3: engine::Log::Error(kPrefix + text); break;
        default: engine::Log::Error(std::string(kPrefix) + "LogLevel is at an incorrect value.");
    }
}

// [SECTION] Device side

bool CorvanePromotionAndroid::HelperPresent() {
    if (plugin.HasClass(NativePlugin::kHelperClass)) return true;
    Log::Error(std::string("native plug-in class ") + NativePlugin::kHelperClass + " not found; call skipped");
    return false;
}

// The return value tells whether the wrapper class was found, not that loading has finished;
// completion is reported through onDone, which LoadInitialData hands to the plug-in.
bool CorvanePromotionAndroid::Initialize(std::function<void()> onDone) {
    Log::Debug("Android SDK native initialized.");
    if (!plugin.HasClass(NativePlugin::kWrapperClass)) {
        Log::Error(std::string("native plug-in class ") + NativePlugin::kWrapperClass +
                   " not found; consent and promotion are off");
        return false;
    }
    loaded = true;
    LoadInitialData(std::move(onDone));
    return true;
}

void CorvanePromotionAndroid::LoadInitialData(std::function<void()> onDone) {
    Log::Debug("Android requesting corvane crosspromo.");
    if (!HelperPresent()) return;
    plugin.LoadInitialData(std::make_shared<AndroidSimpleCallback>(std::move(onDone)));
}

int CorvanePromotionAndroid::IsGDPROptIn() {
    // Without the helper the status is "first launch" (2), so CorvanePromo::GetGdprValue reads it
    // as no consent.
    if (!HelperPresent()) return static_cast<int>(GDPROptInStatus::GDPR_FIRST_LAUNCH);
    const int value = plugin.IsCorvaneGdprOptin();
    Log::Debug("Android IsGDPR Optin : " + std::to_string(value));
    return value;
}

// The tracking callback is unnamed and not forwarded: the device side gives no tracking answer
// here, nor in ShowGDPR.
void CorvanePromotionAndroid::ShowCorvanePromo(std::function<void()> closed, std::function<void(int)> result,
                                               std::function<void(int)>) {
    Log::Debug("Android requesting corvane crosspromo.");
    if (!HelperPresent()) return;
    // The plug-in takes the result callback first and the closed callback second, the reverse of
    // this method's parameters.
    plugin.ShowPromotion(std::make_shared<AndroidIntResultProxy>(std::move(result)),
                         std::make_shared<AndroidSimpleCallback>(std::move(closed)));
}

void CorvanePromotionAndroid::ShowGDPR(std::function<void(bool)> result, std::function<void(int)>) {
    Log::Debug("Android showing GDPR.");
    if (!HelperPresent()) return;
    plugin.OpenCorvaneGdprWindow(std::make_shared<AndroidBoolResultProxy>(std::move(result)));
}

bool CorvanePromotionAndroid::IsInGDPRCountry() {
    // A missing helper counts as being outside the consent countries, which makes
    // CorvanePromo::ShowGDPR report acceptance without a window.
    if (!HelperPresent()) return false;
    const bool value = plugin.isPolicyWindowEnabled();
    Log::Debug(std::string("Android isInGDPRCountry : ") + (value ? "True" : "False"));
    return value;
}

void CorvanePromotionAndroid::FetchSquare(std::function<void()> ready) {
    Log::Debug("Android requesting corvane FetchSquare.");
    if (!HelperPresent()) return;
    plugin.FetchSquare(std::make_shared<AndroidSimpleCallback>(std::move(ready)));
}

void CorvanePromotionAndroid::ShowSquare(const CorvaneSquareTransform& t) {
    Log::Debug("Android requesting corvane ShowSquare.");
    if (!HelperPresent()) return;
    // Only x and y of the position are sent; z is dropped. UseNormalized tells the plug-in how to
    // read them.
    plugin.ShowSquare(t.Position.x, t.Position.y, t.Scale.x, t.Scale.y, t.Rotation, t.UseNormalized);
}

void CorvanePromotionAndroid::RemoveSquare() {
    Log::Debug("Android removing corvane ShowSquare.");
    if (!HelperPresent()) return;
    plugin.RemoveSquare();
}

int CorvanePromotionAndroid::GetGDPRAge() {
    if (!HelperPresent()) return 0;
    return plugin.ReturnGDPRAge();
}

void CorvanePromotionAndroid::SetEnableForLowerVersion(bool) {
    Log::Debug("Not implemented in Android version");
}

void CorvanePromotionAndroid::RegisterErrorCallback(std::function<void(std::string)> onError) {
    if (!HelperPresent()) return;
    plugin.SetErrorCallback(std::make_shared<AndroidOnErrorProxy>(std::move(onError)));
}

// [SECTION] Editor side

bool CorvanePromotionEditor::Initialize(std::function<void()> onDone) {
    // Runs before the return, so CorvanePromo is already initialised, and its queue has run, when
    // this call comes back.
    if (onDone) onDone();
    return true;
}
int CorvanePromotionEditor::IsGDPROptIn() {
    Log::Debug("GDPR OptIn will always return GDPR_ACCEPTED in the editor.");
    // 0 is GDPROptInStatus::GDPR_ACCEPTED.
    return 0;
}
bool CorvanePromotionEditor::IsInGDPRCountry() {
    Log::Debug("GDPR Country is true. Will always return true in the editor.");
    // True makes CorvanePromo::ShowGDPR take the window path, which ends in the immediate
    // acceptance below.
    return true;
}
void CorvanePromotionEditor::ShowGDPR(std::function<void(bool)> result, std::function<void(int)>) {
    Log::Debug("GDPR Shown and accepted. GDPR Optin will always return true in the editor.");
    if (result) result(true);
}
void CorvanePromotionEditor::FetchSquare(std::function<void()> ready) {
    Log::Debug("Square fetched.");
    if (ready) ready();
}
void CorvanePromotionEditor::ShowSquare(const CorvaneSquareTransform&) {
    Log::Debug("Square shown.");
}
void CorvanePromotionEditor::RemoveSquare() {
    Log::Debug("Square Removed");
}
// Logs only: no callback is called, so a request in the editor raises neither onPromotionResult
// nor onPromotionClosed.
void CorvanePromotionEditor::ShowCorvanePromo(std::function<void()>, std::function<void(int)>,
                                              std::function<void(int)>) {
    Log::Debug("Showing CorvanePromo");
}
int CorvanePromotionEditor::GetGDPRAge() {
    Log::Debug("GDPR age is 0. Will always return true in the editor.");
    return 0;
}
void CorvanePromotionEditor::SetEnableForLowerVersion(bool) {
    Log::Debug("Not implemented in Editor version");
}
// The callback is dropped, as this side has no plug-in that could raise errors.
void CorvanePromotionEditor::RegisterErrorCallback(std::function<void(std::string)>) {
    Log::Debug("No native SDK to debug.");
}

}  // namespace CorvaneCrossPromotion::NativeSDK
