/*
 * Keeps two process-wide lists of start-up callbacks, one creating singleton objects and one
 * loading assets, and runs them on request. Entries stay after a run, so RunAll repeats them all
 * when called again. Both lists draw tokens from one counter, which is how Remove can work from a
 * token alone.
 */
#include "engine/core/SingletonRegistry.h"

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

struct AutoCreated {
    SingletonRegistry::Token token;
    std::string typeName;
    std::function<void(SceneObject&)> addComponent;
};

struct AssetLoader {
    SingletonRegistry::Token token;
    std::string assetName;
    std::function<void()> load;
};

struct Registry {
    std::vector<AutoCreated> autoCreated;
    std::vector<AssetLoader> assetLoaders;
    SingletonRegistry::Token lastToken = 0;
};

// Leaked on purpose: registrations may come from static initialisers in any order.
Registry& TheRegistry() {
    static Registry& registry = *new Registry();
    return registry;
}

}  // namespace

SingletonRegistry::Token SingletonRegistry::AddAutoCreated(std::string typeName,
                                                           std::function<void(SceneObject&)> addComponent) {
    Registry& registry = TheRegistry();
    // Incremented before use, so the first token is 1.
    Token token = ++registry.lastToken;
    registry.autoCreated.push_back({token, std::move(typeName), std::move(addComponent)});
    return token;
}

SingletonRegistry::Token SingletonRegistry::AddAssetLoader(std::string assetName,
                                                           std::function<void()> load) {
    Registry& registry = TheRegistry();
    Token token = ++registry.lastToken;
    registry.assetLoaders.push_back({token, std::move(assetName), std::move(load)});
    return token;
}

bool SingletonRegistry::Remove(Token token) {
    Registry& registry = TheRegistry();
    // The total size before and after tells whether anything was removed; an unknown token gives
    // false.
    std::size_t before = registry.autoCreated.size() + registry.assetLoaders.size();
    std::erase_if(registry.autoCreated, [token](const AutoCreated& e) { return e.token == token; });
    std::erase_if(registry.assetLoaders, [token](const AssetLoader& e) { return e.token == token; });
    return registry.autoCreated.size() + registry.assetLoaders.size() != before;
}

void SingletonRegistry::RunAll() {
    // Copies: a factory may register more (they run next start-up, not now).
    std::vector<AutoCreated> autoCreated = TheRegistry().autoCreated;
    // Copied before any factory runs, so a loader removed by a factory still runs this time.
    std::vector<AssetLoader> assetLoaders = TheRegistry().assetLoaders;
    for (const AutoCreated& entry : autoCreated) {
        SceneObject& object = SceneObject::Create(entry.typeName);
        // The callback may destroy the object, which would leave the plain reference dangling; the
        // Ref then reads empty and the keep step is skipped.
        Ref<SceneObject> ref(object);
        // Calling an empty std::function throws, so an entry without a callback just gets a bare,
        // kept object.
        if (entry.addComponent) entry.addComponent(object);
        if (SceneObject* alive = ref.Get()) KeepAcrossLoads(*alive);
    }
    for (const AssetLoader& entry : assetLoaders)
        if (entry.load) entry.load();
}

}  // namespace engine
