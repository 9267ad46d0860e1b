/*
 * Lets game code report on a level through chained calls, since each ILevel method returns the
 * level it was called on. The component hands out levels by number or name and also takes events
 * directly, without a level object. Levels are owned by a list outside the component, so callers
 * hold references and never delete them.
 */
#pragma once
// The SDK's public analytics facade on the SDK object: starts the internal manager only with
// the user's consent, keeps one level object per level number for the run, and forwards the
// game's events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Corvane::Internal::Analytics {
// Declared only, because a pointer is enough here. It is a different class from the
// AnalyticsManager below, which lives in another namespace and forwards to it.
class AnalyticsManager;
}

namespace Corvane::NimboSDK::Analytics {

class ILevel {
public:
    virtual ~ILevel() = default;
    virtual ILevel& ProgressionStart() = 0;
    virtual ILevel& ProgressionComplete() = 0;
    virtual ILevel& ProgressionFailed() = 0;
    virtual ILevel& PostTime() = 0;
    virtual ILevel& Score(int score) = 0;
    virtual ILevel& Progression(int progression) = 0;
    virtual ILevel& EarnMoney(int claimable, int total) = 0;
    virtual ILevel& Reset() = 0;
    virtual ILevel& Skip() = 0;
    virtual ILevel& CustomEvent(const std::string& name) = 0;
    virtual ILevel& CustomEvent(const std::string& name, float value) = 0;
};

class Level final : public ILevel {
public:
    Level(std::string levelNumber, Internal::Analytics::AnalyticsManager* analyticsManager);
    // The text as requested, used as the lookup key by GetLevel. Being const, it cannot drift away
    // from the formatted name derived from it in the constructor.
    const std::string LevelNumber;
    const std::string& FormattedLevelNumber() const { return _formattedLevelNumber; }

    ILevel& ProgressionStart() override;
    ILevel& ProgressionComplete() override;
    ILevel& ProgressionFailed() override;
    ILevel& PostTime() override;
    ILevel& Score(int score) override;
    ILevel& Progression(int progression) override;
    ILevel& EarnMoney(int claimable, int total) override;
    ILevel& Reset() override;
    ILevel& Skip() override;
    ILevel& CustomEvent(const std::string& name) override;
    ILevel& CustomEvent(const std::string& name, float value) override;

private:
    Internal::Analytics::AnalyticsManager* _analyticsManager;
    std::string _formattedLevelNumber;
    // Clock reading from the latest ProgressionStart, and 0 until the first one.
    float _levelStartedDate = 0.0f;
};

class AnalyticsManager : public engine::Component {
public:
    void Initialize();
    void LevelStarted(const std::string& name);
    void LevelPassed(const std::string& name, int score);
    void LevelFailed(const std::string& name, int score);
    void CustomEvent(const std::string& name);
    void CustomEvent(const std::string& name, float value);
    // Converts the number to decimal text and uses the other overload, so both forms find the same
    // level.
    ILevel& GetLevel(int number);
    ILevel& GetLevel(const std::string& name);

    // The level list lives for the run.
    static void ResetLevelsForTests();
};

}  // namespace Corvane::NimboSDK::Analytics
