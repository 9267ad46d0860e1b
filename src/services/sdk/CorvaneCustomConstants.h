#pragma once
// The SDK's tunable constants, data asset "Configs/CorvaneConstants"; the defaults stand when
// the asset is missing.
#include "engine/data/Fields.h"

namespace Corvane::Internal {

struct CorvaneCustomConstants {
    int InterstitialDelay = 30;  // seconds of wall clock from the end of a full-screen ad to the next interstitial
    int BannerHeight = 168;      // pixels, height of the banner backdrop

    template <class V>
    void Visit(V& v) {
        v.Field("InterstitialDelay", InterstitialDelay, engine::Range{0, 86400});
        v.Field("BannerHeight", BannerHeight, engine::Range{0, 4096});
    }
};

}  // namespace Corvane::Internal
