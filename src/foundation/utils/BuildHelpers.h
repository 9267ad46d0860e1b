#pragma once
// Build-time settings carried into the game as singleton assets. Nothing reads them at run
// time yet; they are loaded before the first scene so tools and logs can.
#include <string>

#include "foundation/core/singletons/SingletonAsset.h"

namespace Tinkerkit {

class BuildSetting : public CorvaneTools::Core::DesignPatterns::SingletonAsset<BuildSetting> {
public:
    static constexpr const char* kSingletonAssetFilename = "BuildHelpersSetting";

    std::string buildOutput = "IosIpa";
    std::string buildType = "Development";
    std::string versionNumber = "0.0.0";
    std::string buildNumber = "0";

    template <class V>
    void Visit(V& v) {
        v.Field("buildOutput", buildOutput);
        v.Field("buildType", buildType);
        v.Field("versionNumber", versionNumber);
        v.Field("buildNumber", buildNumber);
    }
};

class ScriptingSymbolManaged
    : public CorvaneTools::Core::DesignPatterns::SingletonAsset<ScriptingSymbolManaged> {
public:
    static constexpr const char* kSingletonAssetFilename = "ScriptingSymbolManaged";

    template <class V>
    void Visit(V&) {}
};

}  // namespace Tinkerkit
