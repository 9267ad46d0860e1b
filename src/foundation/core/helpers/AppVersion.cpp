/*
 * Decides once, on creation, whether the version changed, and tells the callbacks that registered
 * earlier. Later registrations are answered from the stored result.
 */
#include "foundation/core/helpers/AppVersion.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/data/KeyValueStore.h"

namespace CorvaneTools::Core::Helpers {

void AppVersion::WhenUpdated(UpdatedCallback callback) {
    if (!callback) return;
    if (!isInitialized) {
        whenUpdated.push_back(std::move(callback));
        return;
    }
    if (hasBeenUpdated) callback(previousVersion, currentVersion);
}

void AppVersion::OnCreated() {
    SingletonAutoInitialize<AppVersion>::OnCreated();
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // With nothing stored the previous version reads as "0.0.0", so a first run of version 1.2.0
    // counts as an update.
    previousVersion = store.GetString(kVersionKey, "0.0.0");
    currentVersion = engine::Application::Version();
    hasBeenUpdated = previousVersion != currentVersion;
    std::vector<UpdatedCallback> queued = std::move(whenUpdated);
    whenUpdated.clear();
    if (hasBeenUpdated)
        for (const UpdatedCallback& callback : queued) callback(previousVersion, currentVersion);
    isInitialized = true;
    // Written only after the old value has been read; otherwise the comparison would find no
    // change.
    store.SetString(kVersionKey, currentVersion);
}

void AppVersion::ResetForTests() {
    // Only the statics are reset: the stored version and an instance's queued callbacks stay.
    hasBeenUpdated = false;
    previousVersion.clear();
    currentVersion.clear();
    isInitialized = false;
}

}  // namespace CorvaneTools::Core::Helpers
