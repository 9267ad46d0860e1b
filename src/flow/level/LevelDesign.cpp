/*
 * Stands the player's owned tower, barriers and troops on the level's field, sets them to work
 * with the waves, and passes timer and pause calls on to the wave player. LevelDesign looks up the
 * wave player when it is enabled, but gets the player from Begin, so Begin has to come before
 * WhenPlayerReadyToPlay and StartWaveSequence. Without a player no allies record is reached and
 * nothing counts as owned. Cinematics run their overridden body between an OnStart and an OnEnd
 * event, and the skipped form raises the same pair.
 */
#include "flow/level/LevelDesign.h"

#include "battle/agents/CanonTowerAlly.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerBonus.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "engine/core/Find.h"
#include "engine/ecs/World.h"
#include "flow/level/LevelController.h"
#include "flow/levels/WorldData.h"
#include "presentation/menus/MenuManager.h"

void LevelCinematic::Begin(GamePlayerHandler* p, LevelController* l) {
    player = p;
    level = l;
}

void LevelDesign::Begin(GamePlayerHandler* p, LevelController* l) {
    player = p;
    level = l;
}

engine::Routine LevelCinematic::PlayCinematic() {
    OnStart.Invoke();
    co_await Cinematic();
    OnEnd.Invoke();
}

engine::Routine LevelCinematic::SkipCinematic() {
    OnStart.Invoke();
    co_await Skip();
    OnEnd.Invoke();
}

// The body suspends for one frame, so OnEnd never fires in the same step as OnStart.
engine::Routine IntroLevelCinematic::Cinematic() {
    co_await engine::NextFrame{};
}
engine::Routine IntroLevelCinematic::Skip() {
    co_await engine::NextFrame{};
}
engine::Routine EndLevelCinematic::Cinematic() {
    co_await engine::NextFrame{};
}
engine::Routine EndLevelCinematic::Skip() {
    co_await engine::NextFrame{};
}

void LevelDesign::OnEnabled() {
    wavePlayer = engine::FindFirst<WaveSequencePlayer>();
    if (WaveSequencePlayer* p = wavePlayer.Get())
        waveSpawnToken = p->OnWaveSpawn.Subscribe([this](int index) { WaveSpawn(index); });
}

void LevelDesign::OnDisabled() {
    if (WaveSequencePlayer* p = wavePlayer.Get()) p->OnWaveSpawn.Unsubscribe(waveSpawnToken);
}

// Follows player, then bonus, then allies, and answers null as soon as one link is missing.
// Callers treat null as owning nothing.
PlayerAllies* LevelDesign::Allies() const {
    GamePlayerHandler* p = player.Get();
    PlayerBonus* bonus = p ? p->playerBonus.Get() : nullptr;
    return bonus ? bonus->playerAllies.Get() : nullptr;
}

void LevelDesign::WhenPlayerReadyToPlay() {
    PlayerAllies* allies = Allies();
    // These two calls come before the null check on purpose: a missing record must still switch
    // tower and barriers off.
    SetActiveTower(allies && allies->OwnCanonTower);
    SetActiveBarriers(allies && allies->OwnBarriers);
    if (!allies) return;
    if (allies->OwnKnightAlly) allies->CreateKnightAllies();
    if (allies->OwnArcherAlly) allies->CreateArcherAllies();
    if (allies->OwnGiantAlly) allies->CreateGiantAlly();
}

void LevelDesign::SetActiveTower(bool active) {
    if (CanonTowerAlly* tower = canonTower.Get()) tower->Host().SetActive(active);
}

void LevelDesign::SetActiveBarriers(bool active) {
    // Switching off also destroys the entities tagged as barriers, across the whole default world.
    // Switching on again only activates the scene object and creates no entities here.
    if (!active && engine::World::HasDefault()) {
        engine::World& world = engine::World::Default();
        // The matches are copied to an array first, so nothing is destroyed while the query is
        // being walked.
        std::vector<engine::Entity> barrierEntities = world.Query().All<BarrierTag>().Build().ToEntityArray();
        world.Destroy(barrierEntities);
    }
    if (engine::SceneObject* b = barriers.Get()) b->SetActive(active);
}

void LevelDesign::StartWaveSequence() {
    if (WaveSequencePlayer* p = wavePlayer.Get()) p->Begin();
    // Level indices start at 0, so 7 is the eighth level. The announcement runs as its own
    // routine, so the allies below do not wait for its delays.
    if (LevelController::progression && LevelController::progression->LastLevel() == 7)
        StartRoutine(BossAnnounce());
    PlayerAllies* allies = Allies();
    if (!allies) return;
    if (allies->OwnCanonTower)
        if (CanonTowerAlly* tower = canonTower.Get()) tower->BeginBehaviour();
    // WhenPlayerReadyToPlay creates these troops under the same flags, so it has to run before
    // they are sent.
    if (allies->OwnKnightAlly) allies->SendKnightToAttack();
    if (allies->OwnArcherAlly) allies->SendArcherToAttack();
    if (allies->OwnGiantAlly) allies->SendGiantToAttack();
}

// Ends the tower's behaviour only; waves and timer have their own stop calls.
void LevelDesign::End() {
    if (CanonTowerAlly* tower = canonTower.Get()) tower->EndBehaviour();
}

engine::Routine LevelDesign::BossAnnounce() {
    co_await engine::WaitSeconds{2.5};
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    // Held as a Ref and checked again before hiding, because the menu may go away during the wait.
    engine::Ref<CorvaneTools::Menus::Menu> announce = menus ? menus->GetMenu("waveAnnounceMenu") : nullptr;
    if (announce.Get()) announce.Get()->Show();
    co_await engine::WaitSeconds{1.5};
    if (announce.Get()) announce.Get()->Hide();
}

void LevelDesign::StartTimer() {
    if (WaveSequencePlayer* p = wavePlayer.Get()) p->StartGameTimer();
}

void LevelDesign::StopTimer() {
    if (WaveSequencePlayer* p = wavePlayer.Get()) p->StopGameTimer();
}

void LevelDesign::StopWaveSequence() {
    if (WaveSequencePlayer* p = wavePlayer.Get()) p->Pause();
}

void LevelColorController::SetEnemyWorldColor(const WorldData& data) {
    const auto& c = data.mainEnemyColor;
    enemyColor = glm::vec4(c.r, c.g, c.b, c.a);
    for (const ColorPropertyMaterial& entry : coloredMaterials)
        if (entry.mat) entry.mat->SetColor(entry.propertyName, enemyColor);
}
