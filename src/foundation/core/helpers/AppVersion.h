#pragma once
// Compares this build's version with the one the last run stored under "AppVersion",
// once, when created before the first scene.
#include <functional>
#include <string>
#include <vector>

#include "foundation/core/singletons/SingletonAutoInitialize.h"

namespace CorvaneTools::Core::Helpers {

class AppVersion : public DesignPatterns::SingletonAutoInitialize<AppVersion> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Core.Helpers.AppVersion";
    static constexpr const char* kVersionKey = "AppVersion";

    using UpdatedCallback = std::function<void(const std::string& previous, const std::string& current)>;

    static inline bool hasBeenUpdated = false;
    static inline std::string previousVersion;
    static inline std::string currentVersion;
    static inline bool isInitialized = false;

    // At once when the check ran and found a change; queued before the check; otherwise nothing.
    void WhenUpdated(UpdatedCallback callback);

    // The statics back to their state at process start.
    static void ResetForTests();

protected:
    void OnCreated() override;

private:
    std::vector<UpdatedCallback> whenUpdated;
};

}  // namespace CorvaneTools::Core::Helpers
