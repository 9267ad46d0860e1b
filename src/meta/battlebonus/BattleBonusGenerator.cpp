/*
 * Offers a battle bonus once per start of play, after a random delay, and applies the bonus that
 * the menu reports back. The level's start event begins the wait and its end event cancels it. The
 * menu's OnApply leads to ApplyBattleBonus, which calls the matching effect on the player.
 */
#include "meta/battlebonus/BattleBonusGenerator.h"

#include "battle/player/PlayerBonus.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/level/LevelController.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/BattleBonusRvMenu.h"
#include "services/ads/Monetizer.h"

LevelController* BattleBonusGenerator::Level() {
    // Looked up on first use and again whenever the reference has gone empty.
    if (!levelController.Get()) levelController = Host().TryGetComponent<LevelController>();
    return levelController.Get();
}

PlayerBattleBonus* BattleBonusGenerator::Player() {
    if (!playerBattleBonus.Get()) playerBattleBonus = engine::FindFirst<PlayerBattleBonus>();
    return playerBattleBonus.Get();
}

void BattleBonusGenerator::OnEnabled() {
    if (LevelController* level = Level()) {
        // Both subscriptions are held in members and reset in OnDisabled, because the callbacks
        // capture this.
        startPlaying = engine::Subscribe(level->OnPlayerStartPlaying, [this] { InitializeBattleBonus(); });
        levelEnd = engine::Subscribe(level->OnLevelEnd, [this] { StopWaiting(); });
    }
    auto* manager = CorvaneTools::Menus::MenuManager::Instance();
    menu = manager ? manager->menuList.BattleBonusRvMenu() : nullptr;
    if (Menus::BattleBonusRvMenu* m = menu.Get())
        applyToken = m->OnApply.Subscribe([this](EBattleBonus bonus) { ApplyBattleBonus(bonus); });
}

void BattleBonusGenerator::OnDisabled() {
    startPlaying.Reset();
    levelEnd.Reset();
    // The menu outlives the scene; it may also be gone first at shutdown.
    if (Menus::BattleBonusRvMenu* m = menu.Get()) m->OnApply.Unsubscribe(applyToken);
    applyToken = 0;
    waiting = false;
}

void BattleBonusGenerator::InitializeBattleBonus() {
    // Drops a wait still pending, so a second start event cannot lead to two offers.
    StopWaiting();
    LevelController* level = Level();
    if (!level || !level->Gates().showBattleBonus) return;
    waiting = true;
    delayer = StartRoutine(WaitAndShow(engine::Random::Range(delayBounds.x, delayBounds.y)));
}

void BattleBonusGenerator::StopWaiting() {
    StopRoutine(delayer);
    waiting = false;
    // An offer still up when the level ends goes with it, unless its video is playing.
    Menus::BattleBonusRvMenu* m = menu.Get();
    LevelController* level = Level();
    // InitializeBattleBonus also comes through here, and the isEnded test leaves a displayed offer
    // alone while the level is running.
    if (m && level && level->isEnded && m->IsDisplayed() && !m->pauseCounter) m->HideImmediately();
}

engine::Routine BattleBonusGenerator::WaitAndShow(float delay) {
    co_await engine::WaitSeconds{delay};
    waiting = false;
    // Level and menu are fetched after the wait, as either may have changed or gone during it.
    LevelController* level = Level();
    if (!level || level->isEnded) co_return;
    Menus::BattleBonusRvMenu* m = menu.Get();
    if (!m) co_return;
    if (!m->HasOffer()) {
        engine::Log::Warning("battle bonus: no bonus to offer; no offer shown");
        co_return;
    }
    m->Show();
}

// Runs when the menu raises OnApply, not when the offer is shown. None, or a scene without a
// player bonus component, changes nothing.
void BattleBonusGenerator::ApplyBattleBonus(EBattleBonus bonus) {
    PlayerBattleBonus* player = Player();
    if (!player) return;
    switch (bonus) {
        case EBattleBonus::Airstrike: player->AirsStrike(); break;
        case EBattleBonus::FullHeal: player->FullHeal(); break;
        case EBattleBonus::InfiniteAmmo: player->InfiniteAmmo(); break;
        case EBattleBonus::SlowdownAllEnemies: player->SlowdownAllEnemies(); break;
        case EBattleBonus::DamageBonus: player->IncreaseAllDamage(); break;
        case EBattleBonus::None: break;
    }
}
