#pragma once
// The platform side of the consent and promotion service: one implementation per platform
// behind CorvanePromotionInterface. On this build's device side (Linux maps to it) every call
// goes to the simulated native plug-in; its callbacks arrive on the plug-in's threads and the
// proxies only post them to the MainThreadExecuter. The editor side answers at once, for
// previews.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace simulated::analytics {
class NativePlugin;
}

namespace CorvaneCrossPromotion::NativeSDK {

enum class GDPROptInStatus : int { GDPR_ACCEPTED = 0, GDPR_REFUSED = 1, GDPR_FIRST_LAUNCH = 2 };

struct CorvaneSquareTransform {
    glm::vec3 Position{0.0f};
    glm::vec2 Scale{1.0f};
    float Rotation = 0.0f;
    bool UseNormalized = false;
    CorvaneSquareTransform(glm::vec2 position, bool useNormalized)
        : Position(position.x, position.y, 0.0f), UseNormalized(useNormalized) {}
    CorvaneSquareTransform(glm::vec3 position, glm::vec2 scale, float rotation)
        : Position(position), Scale(scale), Rotation(rotation) {}
};

enum class LogLevel { VERBOSE = 0, DEBUG = 1, WARNING = 2, ERROR = 3, NONE = 4 };

// The bridge's log lines, prefixed "CorvaneSDK > ".
struct Log {
    static void Verbose(const std::string& text) { LogMessage(text, 0); }
    static void Debug(const std::string& text) { LogMessage(text, 1); }
    static void Warning(const std::string& text) { LogMessage(text, 2); }
    static void Error(const std::string& text) { LogMessage(text, 3); }
    static void LogMessage(const std::string& text, int level);
};

class CorvanePromotionInterface {
public:
    virtual ~CorvanePromotionInterface() = default;
    // False when the platform side cannot work (its plug-in class is missing); it said why.
    virtual bool Initialize(std::function<void()> onDone) = 0;
    virtual int IsGDPROptIn() = 0;
    virtual void ShowCorvanePromo(std::function<void()> closed, std::function<void(int)> result,
                                  std::function<void(int)> tracking) = 0;
    virtual void ShowSquare(const CorvaneSquareTransform& transform) = 0;
    virtual void FetchSquare(std::function<void()> ready) = 0;
    virtual void RemoveSquare() = 0;
    virtual bool IsInGDPRCountry() = 0;
    virtual void ShowGDPR(std::function<void(bool)> result, std::function<void(int)> tracking) = 0;
    virtual int GetGDPRAge() = 0;
    virtual std::string GetMenuName() = 0;
    virtual void SetEnableForLowerVersion(bool enabled) = 0;
};

// The device side over the native plug-in.
class CorvanePromotionAndroid final : public CorvanePromotionInterface {
public:
    explicit CorvanePromotionAndroid(simulated::analytics::NativePlugin& plugin) : plugin(plugin) {}
    bool Initialize(std::function<void()> onDone) override;
    void LoadInitialData(std::function<void()> onDone);
    int IsGDPROptIn() override;
    void ShowCorvanePromo(std::function<void()> closed, std::function<void(int)> result,
                          std::function<void(int)> tracking) override;
    void ShowSquare(const CorvaneSquareTransform& transform) override;
    void FetchSquare(std::function<void()> ready) override;
    void RemoveSquare() override;
    bool IsInGDPRCountry() override;
    void ShowGDPR(std::function<void(bool)> result, std::function<void(int)> tracking) override;
    int GetGDPRAge() override;
    std::string GetMenuName() override { return "GDPR WINDOW"; }
    void SetEnableForLowerVersion(bool) override;
    void RegisterErrorCallback(std::function<void(std::string)> onError);

private:
    bool HelperPresent();
    simulated::analytics::NativePlugin& plugin;
    bool loaded = false;
};

// Previews: everything answers at once, consent always accepted.
class CorvanePromotionEditor final : public CorvanePromotionInterface {
public:
    bool Initialize(std::function<void()> onDone) override;
    int IsGDPROptIn() override;
    void ShowCorvanePromo(std::function<void()> closed, std::function<void(int)> result,
                          std::function<void(int)> tracking) override;
    void ShowSquare(const CorvaneSquareTransform& transform) override;
    void FetchSquare(std::function<void()> ready) override;
    void RemoveSquare() override;
    bool IsInGDPRCountry() override;
    void ShowGDPR(std::function<void(bool)> result, std::function<void(int)> tracking) override;
    int GetGDPRAge() override;
    std::string GetMenuName() override { return "GDPR WINDOW IN EDITOR"; }
    void SetEnableForLowerVersion(bool) override;
    void RegisterErrorCallback(std::function<void(std::string)> onError);
};

}  // namespace CorvaneCrossPromotion::NativeSDK
