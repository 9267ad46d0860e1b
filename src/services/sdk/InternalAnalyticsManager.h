/*
 * Declares the same set of game events at two levels: a pure virtual interface that a destination
 * implements, and a manager with matching methods for callers to use. The manager keeps its
 * destinations as plain interface pointers in one vector, so it can treat the game analytics
 * destination, the attribution one and a test recorder alike. Ownership is separate from that
 * vector: the game analytics object belongs to a unique_ptr, and the other pointers are only
 * borrowed. Two flags, started and withdrawn, hold the run's consent state, and neither is derived
 * from the other.
 */
#pragma once
// The SDK's analytics side: one interface per destination (game analytics, attribution) and the
// internal manager that calls each destination in list order. It starts at most once per run,
// with the user's consent (install event once per install, session event once per start); a
// withdrawn consent stops every forward for the rest of the run.
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Internal::Analytics {

// Every method except the destructor is pure virtual, so a new event added here must be overridden
// in each destination before that destination can be created again. A destination with nothing to
// send still needs an empty body.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    virtual bool GetIsInitialized() const = 0;
    virtual void SetIsInitialized(bool value) = 0;
    virtual void Initialize() = 0;
    // Revenue travels as text, not as a number. The strings are references that are only sure to
    // live for the length of the call, so a destination that sends later must take copies.
    virtual void InterstitialShowed(const std::string& revenue, const std::string& adUnitId,
                                    const std::string& countryCode, const std::string& networkName) = 0;
    virtual void RewardVideoValidated(const std::string& revenue, const std::string& adUnitId,
                                      const std::string& countryCode, const std::string& networkName) = 0;
    virtual void BannerLoaded(const std::string& revenue, const std::string& adUnitId,
                              const std::string& countryCode, const std::string& networkName) = 0;
    virtual void ApplicationInstalled() = 0;
    virtual void ApplicationSession() = 0;
    virtual void SendAttResult(const std::string& value) = 0;
    virtual void LevelStarted(const std::string& levelName) = 0;
    virtual void LevelPassed(const std::string& levelName, int score) = 0;
    virtual void LevelFailed(const std::string& levelName, int score) = 0;
    virtual void CustomEvent(const std::string& eventName) = 0;
    // An int argument also lands on this overload and becomes a float, which holds whole numbers
    // exactly only up to 16777216; 16777217 would arrive as 16777216.
    virtual void CustomEvent(const std::string& eventName, float value) = 0;
};

// The game analytics service's destination.
class PlayAnalyticsManager final : public IAnalyticsManager {
public:
    static constexpr const char* FirstLaunchKey = "FirstLaunch";
    static constexpr const char* SessionCountKey = "SessionCount";

    // The accessors below read and write this same public field, so setting it directly and
    // calling SetIsInitialized have the same effect.
    bool IsInitialized = false;
    bool GetIsInitialized() const override { return IsInitialized; }
    void SetIsInitialized(bool value) override { IsInitialized = value; }
    void Initialize() override;
    void InterstitialShowed(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void RewardVideoValidated(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void BannerLoaded(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void ApplicationInstalled() override;
    void ApplicationSession() override;
    void SendAttResult(const std::string&) override {}
    void LevelStarted(const std::string& levelName) override;
    void LevelPassed(const std::string& levelName, int score) override;
    void LevelFailed(const std::string& levelName, int score) override;
    void CustomEvent(const std::string& eventName) override;
    void CustomEvent(const std::string& eventName, float value) override;
};

// A second attribution service's destination; the SDK never creates it.
class AdjustManager final : public IAnalyticsManager {
public:
    bool IsInitialized = false;
    bool GetIsInitialized() const override { return IsInitialized; }
    void SetIsInitialized(bool value) override { IsInitialized = value; }
    void Initialize() override { NotUsed("Initialize"); }
    void InterstitialShowed(const std::string&, const std::string&, const std::string&, const std::string&) override {
        NotUsed("InterstitialShowed");
    }
    void RewardVideoValidated(const std::string&, const std::string&, const std::string&,
                              const std::string&) override {
        NotUsed("RewardVideoValidated");
    }
    void BannerLoaded(const std::string&, const std::string&, const std::string&, const std::string&) override {
        NotUsed("BannerLoaded");
    }
    void ApplicationInstalled() override { NotUsed("ApplicationInstalled"); }
    void ApplicationSession() override { NotUsed("ApplicationSession"); }
    void SendAttResult(const std::string&) override { NotUsed("SendAttResult"); }
    void LevelStarted(const std::string&) override { NotUsed("LevelStarted"); }
    void LevelPassed(const std::string&, int) override { NotUsed("LevelPassed"); }
    void LevelFailed(const std::string&, int) override { NotUsed("LevelFailed"); }
    void CustomEvent(const std::string&) override { NotUsed("CustomEvent"); }
    void CustomEvent(const std::string&, float) override { NotUsed("CustomEvent"); }

private:
    // Static, so it gets just the event's name and cannot touch IsInitialized: calling Initialize
    // on this class leaves that flag as it was.
    static void NotUsed(const char* event);
};

class AnalyticsManager {
public:
    static constexpr const char* AppInstallEventKey = "AppInstalledEventFired";

    AnalyticsManager();

    // The start with consent: attribution joins, every destination initialises, the install
    // event (once per install), the session event, the social network's activation. Once per run.
    void Initialize();
    // Independent of withdrawal: after a start followed by Withdraw, both this and IsWithdrawn are
    // true.
    bool IsStarted() const { return started; }
    // Consent taken back: nothing more is forwarded in this run.
    void Withdraw() { withdrawn = true; }
    bool IsWithdrawn() const { return withdrawn; }

    // Taken by value, unlike the interface's const references, so the body can change its own
    // copies without touching the caller's strings.
    void InterstitialShowed(std::string revenue, std::string adUnitId, std::string countryCode,
                            std::string networkName);
    void RewardVideoValidated(std::string revenue, std::string adUnitId, std::string countryCode,
                              std::string networkName);
    void BannerLoaded(std::string revenue, std::string adUnitId, std::string countryCode, std::string networkName);
    void ApplicationInstalled();
    void ApplicationSession();
    void SendAttResult(const std::string& value);
    void LevelStarted(const std::string& levelName);
    void LevelPassed(const std::string& levelName, int score);
    void LevelFailed(const std::string& levelName, int score);
    void CustomEvent(const std::string& eventName);
    void CustomEvent(const std::string& eventName, float value);

    // In list order; tests add a recording destination.
    const std::vector<IAnalyticsManager*>& Destinations() const { return _analyticsManagers; }
    // Goes to the end of the list, behind the destinations already there. The pointer is not
    // owned, so the caller must keep the object alive as long as the manager may call it.
    void AddDestinationForTests(IAnalyticsManager* destination) { _analyticsManagers.push_back(destination); }

private:
    // Declared without its body, so code that calls it must be compiled where the template's
    // definition is visible.
    template <class F>
    void ForEach(F&& call);

    // Null until an attribution destination is set. The implicit destructor does not delete it.
    IAnalyticsManager* _attributionManager = nullptr;
    // The owner of the game analytics destination. It also makes the manager non-copyable, which
    // keeps two managers from sharing the raw pointers below.
    std::unique_ptr<PlayAnalyticsManager> _playAnalyticsManager;
    std::vector<IAnalyticsManager*> _analyticsManagers;
    bool started = false;
    bool withdrawn = false;
};

}  // namespace Corvane::Internal::Analytics
