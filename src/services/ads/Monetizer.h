#pragma once
// The game's ad controller as the level loop sees it. No ad network yet: the interstitial
// completes at once as not shown, the banner does nothing, no rewarded video is available.
#include "engine/core/Event.h"

class Monetizer {
public:
    static inline int minLevelToPlayInterstitial = 3;

    // Raised once per request, then cleared; the argument tells whether an ad was shown.
    static engine::Event<bool>& AtInterstitialEnd() {
        static engine::Event<bool> event;
        return event;
    }
    static void PlayInterstitial() {
        engine::Event<bool> listeners = AtInterstitialEnd();
        AtInterstitialEnd().Clear();
        listeners.Invoke(false);
    }
    static void ShowBanner() {}
    static bool IsRewardedVideoAvailable() { return false; }
};
