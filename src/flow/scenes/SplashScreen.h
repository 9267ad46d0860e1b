#pragma once
// The warm-up scene's splash: shown until the game scene's load starts.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class SplashScreen : public engine::Component {
public:
    void EnableSplashScreen(bool value) { Host().SetActive(value); }
};
