#pragma once
// Data assets that exist once. A class names its resource path as
//     static constexpr const char* kSingletonAssetFilename = "BuildHelpersSetting";
// (the path under the assets folder, without ".json"); RegisterSingletonAsset<T> loads it
// before the first scene and calls Initialize, which makes it the Instance. A missing or
// unreadable asset is reported by the resource store and leaves Instance none.
#include <string>

#include "engine/core/SingletonRegistry.h"
#include "engine/data/Resources.h"

namespace CorvaneTools::Core::DesignPatterns {

template <typename T = void>
class SingletonAsset;

template <>
class SingletonAsset<void> {
public:
    virtual ~SingletonAsset() = default;
    virtual void Initialize() {}
};

template <typename T>
class SingletonAsset : public SingletonAsset<void> {
public:
    static T* Instance() { return instance; }
    void Initialize() override { instance = static_cast<T*>(this); }
    // Tests load the same class from several folders.
    static void ClearInstance() { instance = nullptr; }

private:
    // The resource store owns the asset for the process.
    static inline T* instance = nullptr;
};

template <typename T>
engine::SingletonRegistry::Token RegisterSingletonAsset() {
    return engine::SingletonRegistry::AddAssetLoader(std::string(T::kSingletonAssetFilename), [] {
        if (T* asset = engine::Resources::Default().Load<T>(T::kSingletonAssetFilename)) asset->Initialize();
    });
}

}  // namespace CorvaneTools::Core::DesignPatterns
