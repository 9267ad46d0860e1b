/*
 * Turns level progress and custom game events into named analytics events and passes them to the
 * internal manager. A caller gets a level from GetLevel, which creates it on first request and
 * returns the same object afterwards; its calls build event names from the padded level number.
 * Timing depends on order: ProgressionStart stores the clock reading that PostTime later
 * subtracts. The internal manager is fetched anew for each event, so a fresh set-up takes effect
 * at once.
 */
#include "services/sdk/AnalyticsFacade.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "services/promo/CrossPromoManager.h"
#include "services/sdk/CorvaneInternal.h"

namespace Corvane::NimboSDK::Analytics {
namespace {

// Holds pointers rather than Level values, so a reference handed out by GetLevel stays valid when
// the vector grows and moves its elements.
std::vector<std::unique_ptr<Level>>& Levels() {
    static std::vector<std::unique_ptr<Level>> levels;
    return levels;
}

// Pads plain digits to four places and leaves other text as it is: "7" gives "Level_0007", "12345"
// gives "Level_12345", "Bonus" gives "Level_Bonus". A minus sign is not a digit, so "-1" gives
// "Level_-1".
std::string Formatted(const std::string& number) {
    const bool digits = !number.empty() && std::all_of(number.begin(), number.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    std::string padded = number;
    if (digits && padded.size() < 4) padded.insert(0, 4 - padded.size(), '0');
    return "Level_" + padded;
}

// Looked up at each call: tests set the internal side up afresh.
Internal::Analytics::AnalyticsManager& Manager() {
    return Internal::CorvaneInternal::Analytics();
}

float Now() {
    return static_cast<float>(engine::Time::UnscaledTime());
}

}  // namespace

// LevelNumber is declared before _formattedLevelNumber and so is initialized first; Formatted must
// read the member, because the parameter has already been moved from.
Level::Level(std::string levelNumber, Internal::Analytics::AnalyticsManager* analyticsManager)
    : LevelNumber(std::move(levelNumber)),
      _analyticsManager(analyticsManager),
      _formattedLevelNumber(Formatted(LevelNumber)) {}

ILevel& Level::ProgressionStart() {
    _levelStartedDate = Now();
    Manager().LevelStarted(_formattedLevelNumber);
    return *this;
}
// The completion event goes out first, then the elapsed time, so a caller that also calls PostTime
// sends the time twice.
ILevel& Level::ProgressionComplete() {
    Manager().LevelPassed(_formattedLevelNumber, 0);
    return PostTime();
}
ILevel& Level::ProgressionFailed() {
    Manager().LevelFailed(_formattedLevelNumber, 0);
    return PostTime();
}
// With a start at 12.5 and a call at 40 the value sent is 27.5. It needs an earlier
// ProgressionStart; a repeated start moves the base forward.
ILevel& Level::PostTime() {
    Manager().CustomEvent("Time:" + _formattedLevelNumber, Now() - _levelStartedDate);
    return *this;
}
ILevel& Level::Score(int score) {
    Manager().CustomEvent(_formattedLevelNumber, static_cast<float>(score));
    return *this;
}
ILevel& Level::Progression(int progression) {
    Manager().CustomEvent("Progression:" + _formattedLevelNumber, static_cast<float>(progression));
    return *this;
}
ILevel& Level::EarnMoney(int claimable, int total) {
    Manager().CustomEvent("ClaimableMoney:" + _formattedLevelNumber, static_cast<float>(claimable));
    Manager().CustomEvent("TotalMoney:" + _formattedLevelNumber, static_cast<float>(total));
    return *this;
}
// Sends the bare level name with 0, the same event that Score(0) produces.
ILevel& Level::Reset() {
    Manager().CustomEvent(_formattedLevelNumber, 0.0f);
    return *this;
}
ILevel& Level::Skip() {
    Manager().CustomEvent("Skip:" + _formattedLevelNumber);
    return *this;
}
ILevel& Level::CustomEvent(const std::string& name) {
    Manager().CustomEvent(_formattedLevelNumber + ":" + name);
    return *this;
}
ILevel& Level::CustomEvent(const std::string& name, float value) {
    Manager().CustomEvent(_formattedLevelNumber + ":" + name, value);
    return *this;
}

void AnalyticsManager::Initialize() {
    // Without consent nothing starts, and the call can be made again later.
    if (CrossPromo::CrossPromoManager::GetGdprValue()) Internal::CorvaneInternal::Analytics().Initialize();
}
void AnalyticsManager::LevelStarted(const std::string& name) {
    Internal::CorvaneInternal::Analytics().LevelStarted(name);
}
void AnalyticsManager::LevelPassed(const std::string& name, int score) {
    Internal::CorvaneInternal::Analytics().LevelPassed(name, score);
}
void AnalyticsManager::LevelFailed(const std::string& name, int score) {
    Internal::CorvaneInternal::Analytics().LevelFailed(name, score);
}
void AnalyticsManager::CustomEvent(const std::string& name) {
    Internal::CorvaneInternal::Analytics().CustomEvent(name);
}
void AnalyticsManager::CustomEvent(const std::string& name, float value) {
    Internal::CorvaneInternal::Analytics().CustomEvent(name, value);
}

ILevel& AnalyticsManager::GetLevel(int number) {
    return GetLevel(std::to_string(number));
}

// The match is on the raw text: 7 and "7" share one object, while "007" gets its own.
ILevel& AnalyticsManager::GetLevel(const std::string& name) {
    for (auto& level : Levels())
        if (level->LevelNumber == name) return *level;
    Levels().push_back(std::make_unique<Level>(name, &Internal::CorvaneInternal::Analytics()));
    return *Levels().back();
}

void AnalyticsManager::ResetLevelsForTests() {
    // Destroys the Level objects, so references from earlier GetLevel calls must not be used after
    // this.
    Levels().clear();
}

}  // namespace Corvane::NimboSDK::Analytics
