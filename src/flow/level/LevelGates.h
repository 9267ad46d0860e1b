#pragma once
// Which screens and offers a level shows, from the cumulated level C (0-based, over every
// world and loop) and a few profile values.
struct LevelGateInputs {
    int cumulatedLevel = 0;  // C
    int lastLevel = 0;       // index of the level inside its world
    int upgradeCount = 0;
    bool levelBonusChoice = false;  // the level asks for the bonus choice
    bool bonusChoiceDone = false;   // the world save's record of the level
    int minLevelToPlayInterstitial = 3;
    bool firstSessionLevel = false;
    bool offlineEarningToShow = false;
    int keyOnBossCount = 0;
    bool keyIsDropping = false;
};

struct LevelGates {
    bool showWeaponChoiceButton = false;
    bool showWorldMap = false;
    bool showArsenalButton = false;
    bool currencyBonusOffer = false;
    bool showArsenalTuto = false;
    bool showBonusChoice = false;
    bool showBattleBonus = false;
    bool interstitialBeforeLevel = false;
    bool offlineEarnings = false;
    bool crossPromoSquare = false;
    bool forceDefaultWeapon = false;
    bool startingWeaponOffer = false;
    bool giftOffer = false;
    bool keyWait = false;
    bool reviewPrompt = false;

    static LevelGates For(const LevelGateInputs& in) {
        const int c = in.cumulatedLevel;
        LevelGates g;
        g.showWeaponChoiceButton = c > 0;
        g.showWorldMap = c > 0;
        g.showArsenalButton = c > 1;
        g.currencyBonusOffer = c > 1;
        g.showArsenalTuto = c == 2 && in.upgradeCount == 0;
        g.showBonusChoice = in.levelBonusChoice && !in.bonusChoiceDone;
        g.showBattleBonus = c + 1 > 2;
        g.interstitialBeforeLevel = c >= in.minLevelToPlayInterstitial;
        g.offlineEarnings = in.firstSessionLevel && in.offlineEarningToShow;
        g.crossPromoSquare = in.lastLevel > 0 && (c + 1) % 8 == 5;
        g.forceDefaultWeapon = in.lastLevel == 0;
        g.startingWeaponOffer = c == 0;
        g.giftOffer = c > 0 && (c + 1) % 10 == 0;
        g.keyWait = in.keyIsDropping || in.keyOnBossCount >= 1;
        g.reviewPrompt = c == 3;
        return g;
    }
};
