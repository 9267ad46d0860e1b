#pragma once
// Remote tuning of class-wide fields: each marked field (a key and a description) takes its
// remote value from the game analytics service's remote configuration, with its current value
// as the default, and the values and the A/B test assignment are reported to both analytics
// back-ends. Without a fetch the fields keep their code defaults.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/core/singletons/Singleton.h"

namespace CorvaneTools::Knobsets {

struct RemoteConfigAttribute {
    std::string key;
    std::string description;
};

struct RemoteConfig {
    using Field = std::variant<int*, float*, bool*, std::string*>;
    std::string key, description;
    std::string type;   // "Int", "Float", "Bool", "String"
    std::string value;  // the field's value as text, or the last remote text
    Field field;

    RemoteConfig(RemoteConfigAttribute attribute, Field field);
    // Stores the text and writes the field when it parses (non-finite floats do not).
    void SetValue(const std::string& text);
};

// The parse rules, one per field type; each answers whether the text parsed.
bool ParseBool(const std::string& text, bool& out);
bool ParseInt(const std::string& text, int& out);
bool ParseFloat(const std::string& text, float& out);  // invariant; thousands separators allowed
std::string FieldText(const RemoteConfig::Field& field);

class Knobset : public CorvaneTools::Core::DesignPatterns::Singleton<Knobset> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Knobsets.Knobset";
    enum class Backend { GameAnalytics = 0 };

    bool initializeAtStart = false;
    Backend backend = Backend::GameAnalytics;
    std::vector<RemoteConfig> remoteConfigs;
    std::vector<std::function<void()>> onRemoteConfigsUpdateds;
    std::vector<std::string> debugRemoteConfigs;

    // The game's marked fields, in order.
    static std::vector<RemoteConfig> MarkedFields();

    void Initialize();
    void RegisterRemoteConfigsAttributes();
    void OnRemoteConfigsUpdatedEvent();
    void RemoteConfigFetched();
    void WhenRemoteConfigFetched(std::function<void()> action);
    bool IsRemoteConfigFetched() const { return isRemoteConfigFetched; }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    std::vector<std::function<void()>> whenRemoteConfigFetched;
    bool isRemoteConfigFetched = false;
    int listener = 0;
};

}  // namespace CorvaneTools::Knobsets
