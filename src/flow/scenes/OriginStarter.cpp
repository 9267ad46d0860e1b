/*
 * Leads from the warm-up scene to the game scene. InitManagers marks the session as new, then
 * LoadGameScene passes the actual load as a callback to SendCrossPromo, which runs it at once or
 * hands it to the consent window. The load therefore waits until that callback is called.
 */
#include "flow/scenes/OriginStarter.h"

#include <utility>

#include "engine/data/KeyValueStore.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/state/GameState.h"
#include "services/promo/CrossPromoManager.h"

void OriginStarter::InitManagers() {
    if (gameState != nullptr) {
        // Raised before the load starts, because GameStarter reads it to count the session.
        gameState->NewSessionLoad = true;
        gameState->SendAbTestBannerEvent = false;
    }
    LoadGameScene();
}

void OriginStarter::SendCrossPromo(std::function<void()> atEnd) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // A missing key and a stored 0 both lead to the consent window.
    bool handledBefore = false;
    if (store.HasKey(kFirstAppLaunchKey)) handledBefore = store.GetInt(kFirstAppLaunchKey) != 0;
    store.SetInt(kFirstAppLaunchKey, 1);
    store.Save();  // a crash after this point must not show the window again
    if (handledBefore) {
        if (atEnd) atEnd();
        return;
    }
    Corvane::NimboSDK::CrossPromo::CrossPromoManager::ShowGdpr(std::move(atEnd));
}

void OriginStarter::LoadGameScene() {
    // The window may close frames later: reach this starter through a handle then.
    engine::Ref<OriginStarter> self = this;
    SendCrossPromo([self] {
        OriginStarter* starter = self.Get();
        if (starter != nullptr)
            if (SplashScreen* splash = starter->splashScreen.Get()) splash->EnableSplashScreen(false);
        // Outside the null check on purpose: the load goes through the static loader, so it still
        // happens when this starter is gone.
        SceneLoader::Load(SceneLoader::GameScene::GAME);
    });
}

// Shows the splash for the given delay before taking the same path as InitManagers. It does not
// mark a new session itself.
engine::Routine OriginStarter::WaitAndLoad(float delay) {
    if (SplashScreen* splash = splashScreen.Get()) splash->EnableSplashScreen(true);
    co_await engine::WaitSeconds{delay};
    LoadGameScene();
}
