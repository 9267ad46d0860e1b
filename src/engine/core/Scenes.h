#pragma once
// Scenes by build index. The build list maps an index to a name and a builder that fills
// a new scene with objects. Only one scene is loaded at a time; kept objects live beside it.
//
// A load swaps scenes at the end of a frame: every object not kept is destroyed, the
// builder runs, then every new component gets OnCreated, then OnEnabled. LoadSceneAsync
// spreads the load over a few frames: Progress() climbs and stops at 0.9 until
// allowSceneActivation is true; the swap happens at the end of the frame where both hold,
// and then Progress() is 1 and IsDone() true. Loads run one after another in request order.
// The first load request (of any kind) first runs the before-first-scene hooks, once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void()>;

struct SceneBuildEntry {
    std::string name;
    SceneBuilder builder;
};

class SceneLoadOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    int BuildIndex() const { return buildIndex; }
    bool allowSceneActivation = true;

private:
    friend struct SceneLoadAccess;
    float progress = 0.0f;
    bool done = false;
    int buildIndex = -1;
    int framesLoaded = 0;
    int framesNeeded = 0;
};

class Scenes {
public:
    static void SetBuildList(std::vector<SceneBuildEntry> entries);
    static int AddToBuild(std::string name, SceneBuilder builder);  // returns the new index
    static int BuildCount();
    static std::string BuildName(int index);  // "" when out of range

    // Swap at the end of this frame. An index outside the build logs an error and loads nothing.
    static void LoadScene(int index);
    // nullptr (with an error) for an index outside the build.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    // Swap now: start-up and tests. Inside a frame it warns and swaps at the frame's end.
    static void LoadSceneImmediate(int index);
    // Frames an async load takes to reach 0.9 (default 3; 0 reaches it at the first frame end).
    static void SetAsyncLoadFrames(int frames);
    static bool IsLoading();

    static int ActiveSceneIndex();  // -1 before the first load
    static std::string ActiveSceneName();

    // Runs once, before the first scene loads: the singleton registries first, then these
    // hooks in the order they were added.
    static void AddBeforeFirstSceneHook(std::string name, std::function<void()> hook);
    static void RunBeforeFirstSceneHooks();  // idempotent; the first load calls it
};

}  // namespace engine
