/*
 * Turns gameplay, economy, ad and frame-rate happenings into analytics for two destinations: text
 * events through CorvaneSDK and structured events through Emberlink, gated separately by Sdk() and
 * Custom(). Level events arrive through subscriptions made in OnEnabled, while other code calls
 * the static Send methods, which do nothing without an instance. SdkCustom and Emit are the usual
 * exits and also show each event to an optional observer. Events that carry a level index need the
 * game state, and LevelAnalyser supplies the level's duration. The sampler folds frame rates into
 * a running average that SendPerformanceReport reads.
 */
#include "services/analytics/LevelAnalytics.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelProgression.h"
#include "services/sdk/AnalyticsFacade.h"
#include "services/sdk/CorvaneSDK.h"

namespace {

using CorvaneTools::Emberlinks::Emberlink;
using Corvane::NimboSDK::CorvaneSDK;

// A function-local static is built on first use, so the observer does not depend on the
// initialisation order of other globals.
std::function<void(const LevelAnalytics::Sent&)>& Observer() {
    static std::function<void(const LevelAnalytics::Sent&)> observer;
    return observer;
}

// Returns before copying the event when nobody is observing. A null event means a text-only
// report, which the observer sees with an empty EventData.
void Observe(const std::string& sdkText, const Emberlink::EventData* event) {
    if (!Observer()) return;
    LevelAnalytics::Sent sent{sdkText, event ? *event : Emberlink::EventData{}};
    Observer()(sent);
}

// "0.0" with a point whatever the process's locale.
std::string OneDecimal(float value) {
    // Ample for any float: the largest has 39 digits before the point, plus the point, one decimal
    // and a sign. 2 becomes "2.0".
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 1);
    if (error != std::errc()) return "0.0";
    return std::string(buffer, end);
}

Emberlink* Builder() {
    return Emberlink::Instance();
}

}  // namespace

// [SECTION] Level timer

void LevelAnalyser::OnEnabled() {
    if (LevelController* level = levelController.Get()) {
        startToken = level->OnPlayerStartPlaying.Subscribe([this] { StartTimer(); });
        stopToken = level->OnLevelEnd.Subscribe([this] { StopTimer(); });
    }
}

void LevelAnalyser::OnDisabled() {
    if (LevelController* level = levelController.Get()) {
        level->OnPlayerStartPlaying.Unsubscribe(startToken);
        level->OnLevelEnd.Unsubscribe(stopToken);
    }
}

void LevelAnalyser::StartTimer() {
    // Game time is used at both ends, so the difference is meaningful only while start and stop
    // keep reading the same clock.
    _startTime = static_cast<float>(engine::Time::GameTime());
}

void LevelAnalyser::StopTimer() {
    _stopTime = static_cast<float>(engine::Time::GameTime());
}

// A zero _stopTime counts as no end recorded yet. The present time is then stored, not just used,
// so asking again gives the same duration: a start at 10 first asked about at 45 gives 35 from
// then on, until a timer event changes it.
float LevelAnalyser::GetLevelDuration() {
    if (_stopTime == 0.0f) _stopTime = static_cast<float>(engine::Time::GameTime());
    return _stopTime - _startTime;
}

// [SECTION] Texts

std::string LevelAnalytics::ChoiceLists::Render(const std::vector<std::string>& names) {
    std::string text = "{";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) text += ", ";
        text += names[i];
    }
    return text + "}";
}

// Pads to at least four digits without cutting longer numbers: 7 gives "0007" and 12345 stays
// "12345". The sign is written apart because %04d counts it in the width, which would turn -7 into
// "-007" instead of "-0007".
std::string LevelAnalytics::FourDigits(int value) {
    char buffer[32];
    if (value < 0)
        std::snprintf(buffer, sizeof buffer, "-%04d", -value);
    else
        std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

// Level numbers are stored from zero and reported from one: a cumulated level of 6 gives "0007".
// Without a game state the result is "0000", which no stored level of zero or more produces.
std::string LevelAnalytics::CurrentCumulatedLevelIndex() const {
    return FourDigits(gameState ? gameState->CumulatedLevel() + 1 : 0);
}

// Call this before anything that dereferences gameState; the event name passed in is used only for
// the warning.
bool LevelAnalytics::HasGameState(const char* event) const {
    if (gameState) return true;
    engine::Log::Warning(std::string("LevelAnalytics: no game state; ") + event + " not sent");
    return false;
}

void LevelAnalytics::SetObserverForTests(std::function<void(const Sent&)> observer) {
    Observer() = std::move(observer);
}

// [SECTION] Destinations

void LevelAnalytics::SdkCustom(const std::string& text) {
    if (CorvaneSDK::Analytics()) CorvaneSDK::Analytics()->CustomEvent(text);
    Observe(text, nullptr);
}

void LevelAnalytics::SdkCustom(const std::string& text, float value) {
    if (CorvaneSDK::Analytics()) CorvaneSDK::Analytics()->CustomEvent(text, value);
    // The observer gets the text alone; the numeric value goes only to the SDK.
    Observe(text, nullptr);
}

// Observation comes first and does not wait for the service, so an event is seen here even if Send
// later queues or drops it.
void LevelAnalytics::Emit(Emberlink::EventData event) {
    Observe("", &event);
    event.Send();
}

// [SECTION] Level events

void LevelAnalytics::OnEnabled() {
    if (LevelController* level = levelController.Get()) {
        tokens[0] = level->OnPlayerStartPlaying.Subscribe([this] { OnLevelStart(); });
        tokens[1] = level->OnLevelSuccess.Subscribe([this] { OnLevelSuccess(); });
        tokens[2] = level->OnLevelFail.Subscribe([this] { OnLevelFail(); });
        // The handler needs no captured instance because SendBonusChoiceDetail is static and looks
        // the instance up itself.
        bonusChoiceToken = level->OnBonusChoice.Subscribe([](const BonusChoiceReport* r) { SendBonusChoiceDetail(r); });
    }
}

void LevelAnalytics::OnDisabled() {
    if (LevelController* level = levelController.Get()) {
        level->OnPlayerStartPlaying.Unsubscribe(tokens[0]);
        level->OnLevelSuccess.Unsubscribe(tokens[1]);
        level->OnLevelFail.Unsubscribe(tokens[2]);
        level->OnBonusChoice.Unsubscribe(bonusChoiceToken);
    }
    // Outside the check above, so sampling ends even when the level controller is already gone.
    StopSampling();
}

void LevelAnalytics::OnLevelStart() {
    if (!HasGameState("level start")) return;
    const int cumulated = gameState->CumulatedLevel();
    if (Sdk()) {
        if (Corvane::NimboSDK::AnalyticsFacade* facade = CorvaneSDK::Analytics()) {
            // Kept for LevelEnd, which reports completion or failure on this same object.
            CurrentAnalyticsLevel = &facade->GetLevel(cumulated);
            CurrentAnalyticsLevel->ProgressionStart();
        }
        // The observer text uses the zero-based number, unlike the structured event: a cumulated
        // level of 6 shows "start:0006" here and index 7 below.
        Observe("start:" + FourDigits(cumulated), nullptr);
    }
    if (Custom())
        if (Emberlink* b = Builder()) {
            // World and level are shifted to count from one: a last world of 0 and last level of 2
            // give the id "World_0001:Level_0003".
            const std::string world = FourDigits(gameState->LastWorld() + 1);
            const std::string level = FourDigits(gameState->LastLevel() + 1);
            Emberlink::EventData e = b->EventProgressionStart(cumulated + 1, "World_" + world + ":Level_" + level);
            e.AddParameter("World", "World_" + world);
            Emit(std::move(e));
        }
}

float LevelAnalytics::LevelDuration() {
    if (LevelAnalyser* a = analyser.Get()) return a->GetLevelDuration();
    return 0.0f;
}

// The duration and index are read once, before either destination is served, so both report the
// same figures.
void LevelAnalytics::LevelEnd(bool success) {
    if (!HasGameState(success ? "level success" : "level fail")) return;
    const float duration = LevelDuration();
    const std::string cumulatedIndex = CurrentCumulatedLevelIndex();
    // Without a level object from OnLevelStart there is no progression to close, so the SDK part
    // is skipped while the structured event can still go out.
    if (Sdk() && CurrentAnalyticsLevel) {
        if (success)
            CurrentAnalyticsLevel->ProgressionComplete();
        else
            CurrentAnalyticsLevel->ProgressionFailed();
        SdkCustom("Level_" + cumulatedIndex, duration);
    }
    if (Custom())
        if (Emberlink* b = Builder()) {
            const std::string world = FourDigits(gameState->LastWorld() + 1);
            const std::string level = FourDigits(gameState->LastLevel() + 1);
            Emberlink::EventData e =
                b->EventProgressionEnd(gameState->CumulatedLevel() + 1, "World_" + world + ":Level_" + level,
                                       success ? Emberlink::EndStatus::Win : Emberlink::EndStatus::Lose, duration);
            e.AddParameter("World", "World_" + world);
            Emit(std::move(e));
        }
}

void LevelAnalytics::OnLevelSuccess() {
    LevelEnd(true);
}

void LevelAnalytics::OnLevelFail() {
    LevelEnd(false);
}

// The sdkForm flag decides whether the text form is sent as well: reward choices pass true, bonus
// choices false. For level 7, with A and B proposed and A chosen, a reward choice reads
// "custom_player_reward_choices:Level_0007:{A, B}:{A}".
void LevelAnalytics::Choice(const char* event, const ChoiceLists& report, bool sdkForm) {
    if (!HasGameState(event)) return;
    const std::string index = CurrentCumulatedLevelIndex();
    const std::string proposed = ChoiceLists::Render(report.proposed);
    const std::string chosen = ChoiceLists::Render(report.chosen);
    if (sdkForm && Sdk()) SdkCustom(std::string(event) + ":Level_" + index + ":" + proposed + ":" + chosen);
    if (Custom())
        if (Emberlink* b = Builder()) {
            Emberlink::EventData e = b->EventCustom(event);
            e.AddParameter("level_index", index)
                .AddParameter("bonus_list", proposed)
                .AddParameter("bonus_nb", static_cast<int>(report.proposed.size()))
                .AddParameter("final_choice", chosen);
            Emit(std::move(e));
        }
}

void LevelAnalytics::SendBonusChoiceDetail(const ChoiceLists* report) {
    if (!report) return;
    if (LevelAnalytics* self = Instance()) self->Choice("custom_player_bonus_choices", *report, false);
}

// Reduces the cards to their names and passes the address of the local lists, which selects the
// ChoiceLists overload. The lists need to live only for that call, since the texts are rendered
// before it returns.
void LevelAnalytics::SendBonusChoiceDetail(const BonusChoiceReport* report) {
    if (!report) return;
    ChoiceLists lists;
    for (const GameplayBonus* card : report->proposedBonuses) lists.proposed.push_back(BonusChoiceReport::NameOf(card));
    for (const GameplayBonus* card : report->chosenBonus) lists.chosen.push_back(BonusChoiceReport::NameOf(card));
    SendBonusChoiceDetail(&lists);
}

void LevelAnalytics::SendRewardChoiceEvent(const ChoiceLists& report) {
    if (LevelAnalytics* self = Instance()) self->Choice("custom_player_reward_choices", report, true);
}

void LevelAnalytics::SendWeaponSwitchEvent(WeaponType previous, bool duringCooldown, WeaponType current) {
    LevelAnalytics* self = Instance();
    if (!self || !self->HasGameState("weapon switch")) return;
    const std::string index = self->CurrentCumulatedLevelIndex();
    const char* before = engine::EnumToName(previous);
    const char* after = engine::EnumToName(current);
    // A weapon value with no name in the enum table is reported as its number, so the event still
    // goes out.
    const std::string beforeName = before ? before : std::to_string(static_cast<int>(previous));
    const std::string afterName = after ? after : std::to_string(static_cast<int>(current));
    if (self->Sdk())
        self->SdkCustom("custom_player_weapon_switch:Level_" + index + ":previous_" + beforeName + ":new_" + afterName);
    if (self->Custom())
        if (Emberlink* b = Builder()) {
            Emberlink::EventData e = b->EventCustom("custom_player_weapon_switch");
            e.AddParameter("level_index", index)
                .AddParameter("previous_weapon", beforeName)
                .AddParameter("during_cooldown", duringCooldown ? "True" : "False")
                .AddParameter("current_weapon", afterName);
            self->Emit(std::move(e));
        }
}

void LevelAnalytics::SendLevelReport(const LevelDataReport& report) {
    LevelAnalytics* self = Instance();
    // This report has only a structured form. The checks come before the event is built, so a
    // skipped report uses up no sequence number.
    if (!self || !self->Custom() || !self->HasGameState("level report")) return;
    Emberlink* b = Builder();
    if (!b) return;
    Emberlink::EventData e = b->EventCustom("custom_player_performance");
    // No enemies gives infinity or NaN; the journal tags such values rather than breaking.
    e.AddParameter("level_index", self->CurrentCumulatedLevelIndex())
        .AddParameter("score", static_cast<double>(report.KillRatio()))
        .AddParameter("reloading_speed_level", OneDecimal(report.reloadSpeedBoost))
        .AddParameter("ammo_level", OneDecimal(report.ammoBoost))
        .AddParameter("damage_level", OneDecimal(report.damageBoost))
        .AddParameter("big_boss_damage", report.enemyDamageStats.bossDamage)
        .AddParameter("middle_boss_damage", report.enemyDamageStats.midBossDamage)
        .AddParameter("flag_peon_damage", report.enemyDamageStats.flagPeonDamage)
        .AddParameter("peon_damage", report.enemyDamageStats.peonDamage)
        .AddParameter("cannon_damage", report.weaponDamageStats.cannonDamage)
        .AddParameter("gatling_damage", report.weaponDamageStats.gatlingDamage)
        .AddParameter("nuke_damage", report.weaponDamageStats.nukeDamage)
        .AddParameter("amount_life_after_level", report.lifeAtEnd)
        .AddParameter("amount_life_loss", report.LifeLoss());
    self->Emit(std::move(e));
}

// [SECTION] Economy and ads

void LevelAnalytics::SendSoftCurrencyEvent(Emberlink::EconomyStatus status, int value, int currentAvailable,
                                           PlayerSave::EconomyLocation location) {
    LevelAnalytics* self = Instance();
    if (!self) return;
    const char* name = engine::EnumToName(location);
    const std::string where = name ? name : std::to_string(static_cast<int>(location));
    const bool earn = status == Emberlink::EconomyStatus::Earn;
    if (self->Sdk())
        self->SdkCustom("custom_economy:softDollars:" + std::to_string(value) + ":" + (earn ? "Earn" : "Spend") +
                        ":" + where);
    if (self->Custom())
        if (Emberlink* b = Builder()) self->Emit(b->EventEconomy(status, "softDollars", value, currentAvailable, where));
}

// The reward name is an optional last part, so a banner being shown reads
// "custom_ads:Banner:Show". The SDK text keeps the status capitalised, while EventAds lowercases
// it.
void LevelAnalytics::Ads(const std::string& sdkKind, Emberlink::AdsTypes type, AdsStatus status,
                         const std::string& location, const std::string& rewardName) {
    const std::string statusName = engine::EnumText(status);
    if (Sdk()) {
        std::string text = "custom_ads:" + sdkKind + ":" + statusName;
        if (!rewardName.empty()) text += ":" + rewardName;
        SdkCustom(text);
    }
    if (Custom())
        if (Emberlink* b = Builder()) Emit(b->EventAds(type, status, location, false));
}

void LevelAnalytics::SendBannerEvent(AdsStatus status) {
    if (LevelAnalytics* self = Instance()) self->Ads("Banner", Emberlink::AdsTypes::Banner, status, "always", "");
}

void LevelAnalytics::SendInterstitialEvent(AdsStatus status) {
    if (LevelAnalytics* self = Instance())
        self->Ads("Interstitial", Emberlink::AdsTypes::Interstitial, status, "levelStart", "");
}

void LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType type, AdsStatus status) {
    LevelAnalytics* self = Instance();
    if (!self) return;
    const std::string name = engine::EnumText(type);
    // The reward type's name serves twice: as the location in the structured event and as the
    // suffix of the SDK text.
    self->Ads("Rewarded", Emberlink::AdsTypes::Rewarded, status, name, name);
}

void LevelAnalytics::SendRewardedNotAvailable() {
    LevelAnalytics* self = Instance();
    if (!self) return;
    if (self->Sdk()) self->SdkCustom("unavailableRV_ads");
    // NewEventData is static, so no builder is fetched and the event carries no sequence number or
    // play time.
    if (self->Custom()) self->Emit(Emberlink::NewEventData("unavailableRV_ads"));
}

void LevelAnalytics::SendBannerAbTestEvent(bool useBanner) {
    LevelAnalytics* self = Instance();
    if (!self) return;
    const std::string text = std::string("custom_abtest:UseBanner:") + (useBanner ? "True" : "False");
    // Logged before the destination checks, so the chosen variant shows in the log even with both
    // destinations off.
    engine::Log::Info(text);
    if (self->Sdk()) self->SdkCustom(text);
    if (self->Custom())
        if (Emberlink* b = Builder()) {
            Emberlink::EventData e = b->EventCustom("custom_abtest");
            e.AddParameter("ab_name", "banner").AddParameter("ab_variant", useBanner ? "enable" : "disable");
            self->Emit(std::move(e));
        }
}

// [SECTION] Frame-rate sampler

void LevelAnalytics::ResetFpsValues() {
    maxFps = 0;
    // Starting at 60 caps the reported minimum: samples that all lie above 60 leave it at 60. The
    // maximum starts at 0, so the first sample of 1 or more replaces it.
    minFps = 60;
    underMediumFpsTresholdCount = 0;
    underCriticalFpsTresholdCount = 0;
    fpsArray.fill(0);
    currentFpsArrayIndex = 0;
    totalFpsArrayLoopCount = 0;
    CurrentAverageFps = 0;
}

void LevelAnalytics::AddFpsSample(double frameTime) {
    // A zero frame has no rate; a tiny one would not fit an int.
    if (!(frameTime > 0.0) || !std::isfinite(frameTime)) return;
    const double rate = std::min(1.0 / frameTime, static_cast<double>(std::numeric_limits<int>::max()));
    // The cast cuts the fraction off: a 0.016 s frame has a rate of 62.5 and counts as 62.
    const int fps = static_cast<int>(rate);
    maxFps = std::max(maxFps, fps);
    minFps = std::min(minFps, fps);
    // The two counters do not overlap: a sample under the critical threshold is not counted as
    // under the medium one too.
    if (fps < criticalFpsTreshold)
        ++underCriticalFpsTresholdCount;
    else if (fps < mediumFpsTreshold)
        ++underMediumFpsTresholdCount;
    AddFpsToArray(fps);
}

void LevelAnalytics::AddFpsToArray(int fps) {
    // A full buffer is folded when the next sample arrives, not when it fills up. The loop count
    // must rise after the fold, because AddArrayAverage weighs the old average by the buffers
    // folded before this one.
    if (currentFpsArrayIndex >= maxArrayLength) {
        AddArrayAverage(maxArrayLength);
        currentFpsArrayIndex = 0;
        ++totalFpsArrayLoopCount;
    }
    fpsArray[static_cast<std::size_t>(currentFpsArrayIndex++)] = fps;
}

void LevelAnalytics::AddArrayAverage(int count) {
    long long sum = 0;
    for (int i = 0; i < count && i < maxArrayLength; ++i) sum += fpsArray[static_cast<std::size_t>(i)];
    // The divisor is at least 1, so folding an empty buffer gives 0 instead of dividing by zero.
    const int avg = static_cast<int>(std::min<long long>(sum / std::max(1, count), std::numeric_limits<int>::max()));
    if (CurrentAverageFps <= 0) {
        CurrentAverageFps = avg;
        return;
    }
    // Summed in 64 bits: clamped samples near the int limit must not overflow the weights.
    const long long folded = static_cast<long long>(totalFpsArrayLoopCount) * maxArrayLength;
    const float numerator = static_cast<float>(static_cast<long long>(avg) * count + folded * CurrentAverageFps);
    const float denominator = static_cast<float>(count + folded);
    const double average = std::nearbyint(static_cast<double>(numerator / denominator));
    CurrentAverageFps = static_cast<int>(std::min(average, static_cast<double>(std::numeric_limits<int>::max())));
}

// Has no exit of its own and runs until StopSampling stops the routine. It samples one frame about
// every tenth of a second, not each frame, and uses unscaled time so that slow motion does not
// distort the rate.
engine::Routine LevelAnalytics::PerformanceLoopCheck() {
    for (;;) {
        AddFpsSample(static_cast<double>(engine::Time::UnscaledDeltaTime()));
        co_await engine::WaitRealSeconds{0.1};
    }
}

void LevelAnalytics::StopSampling() {
    // Folds in the partly filled buffer, whose samples would otherwise be missing from the
    // average.
    AddArrayAverage(currentFpsArrayIndex);
    if (sampling) StopRoutine(performanceLoop);
    sampling = false;
    performanceLoop = {};
}

void LevelAnalytics::StartPerformanceLoop() {
    LevelAnalytics* self = Instance();
    if (!self) return;
    // Resetting first leaves StopSampling an empty buffer to fold, so the average stays 0.
    // StopSampling then ends a loop that is still running, which keeps two from filling the same
    // buffer.
    self->ResetFpsValues();
    self->StopSampling();
    self->performanceLoop = self->StartRoutine(self->PerformanceLoopCheck());
    self->sampling = true;
}

void LevelAnalytics::StopPerformanceLoop() {
    if (LevelAnalytics* self = Instance()) self->StopSampling();
}

// The average covers folded samples only, so call StopPerformanceLoop first to include those still
// in the buffer. The figures are sent as text, and the log lines are written even when the event
// is not sent.
void LevelAnalytics::SendPerformanceReport() {
    LevelAnalytics* self = Instance();
    if (!self) return;
    if (self->Custom() && self->HasGameState("performance report"))
        if (Emberlink* b = Builder()) {
            Emberlink::EventData e = b->EventCustom("custom_performance");
            e.AddParameter("level_index", self->CurrentCumulatedLevelIndex())
                .AddParameter("max_fps", std::to_string(self->maxFps))
                .AddParameter("min_fps", std::to_string(self->minFps))
                .AddParameter("under_medium_treshold_count", std::to_string(self->underMediumFpsTresholdCount))
                .AddParameter("under_critical_treshold_count", std::to_string(self->underCriticalFpsTresholdCount))
                .AddParameter("average_fps", std::to_string(self->CurrentAverageFps));
            self->Emit(std::move(e));
        }
    engine::Log::Info("Send performance report, max:" + std::to_string(self->maxFps) +
                      ", min:" + std::to_string(self->minFps) +
                      ", under30fps:" + std::to_string(self->underMediumFpsTresholdCount) +
                      ", under15fps:" + std::to_string(self->underCriticalFpsTresholdCount));
    engine::Log::Info("Average FPS = " + std::to_string(self->CurrentAverageFps));
}
