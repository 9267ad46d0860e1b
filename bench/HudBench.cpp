// The battle HUD of a fight, headless, per frame: the game's own menus (health bar, timer, kill
// count, crosshair, wave banner, intro, tap-to-start, the selector with nine slots, each on its own
// weapon) all shown and fed every frame as a fight's events would: damage, the timer, kills, shots
// and reload progress; one whole frame of the loop (layout, frame callbacks, routines, tweens).
// Target: at most 0.3 ms a frame. The draw over the largest level is bench_ViewBench's.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/weapons/PlayerWeapon.h"
#include "battle/weapons/Weapon.h"
#include "content/LevelInterface.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interface.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/BattleHud.h"
#include "presentation/screens/CrosshairMenu.h"
#include "presentation/screens/HealthBarMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"

namespace {

// Drives the battle menus with synthetic fight events and times whole frames of the loop. Build
// makes a weapon rack and the level interface, shows the menus and lets them settle; Feed then
// turns a frame number into health, timer, kill and weapon updates just before the frame is
// stepped. Because the events depend on the frame number alone, apart from the running kill total,
// both benchmarks see the same load. TearDown clears the global state that Build set up.
constexpr double kTargetMicroseconds = 300.0;

struct Fight {
    PlayerWeapon* rack = nullptr;
    const CorvaneTools::Menus::MenuList* list = nullptr;
};

// Starts from a reset of its own, so a run doesn't depend on what ran before it. The weapons are
// created before the interface is built.
Fight Build() {
    engine::Runtime::ResetForTests();
    engine::Tweens::Main().KillAll();
    engine::Screen::SetVirtual(1080, 1920);
    engine::Interface::Install();
    // Puts the tween update into the loop's own phase, so StepFrames includes its cost.
    engine::FrameLoop::AddHook(engine::FramePhase::Tweens, "tweens", [] {
        engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    });
    Fight f;
    engine::SceneObject& player = engine::SceneObject::Create("Player");
    f.rack = &player.AddComponent<PlayerWeapon>();
    for (int i = 0; i < kWeaponTypeCount; ++i) {
        Weapon& w = engine::SceneObject::Create("Weapon" + std::to_string(i), player).AddComponent<Weapon>();
        // Index and type match, which lets Feed address a weapon by its number.
        w.type = static_cast<WeaponType>(i);
        f.rack->weaponListA.push_back(w);
    }
    content::BuildLevelInterface();
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    f.list = &menus->MenuList();
    for (const char* name : {"healthBarMenu", "timerMenu", "killCountMenu", "crosshairMenu", "waveAnnounceMenu",
                             "introMenu", "tapToStartMenu", "weaponChoiceMenu"})
        menus->GetMenu(name)->ShowImmediately();
    Menus::WeaponChoiceMenu* selector = f.list->WeaponChoiceMenu();
    for (int i = 0; i < BattleHud::kSlotCount; ++i) {
        WeaponItem item;
        item.weapon = static_cast<WeaponType>(i);
        item.level = i;
        // The item is a local of this pass, so the pointer is good only for the call. Slot 8 alone
        // gets true for the second argument.
        selector->weaponSlots[static_cast<std::size_t>(i)].Get()->Setup(&item, i == 8, false);
    }
    f.list->TimerMenu()->SetTime(60.0f);
    engine::FrameLoop::StepFrames(2);
    return f;
}

// The health value steps down by 37 every 20 frames: 2500 at frame 0, 2463 at frame 20. The
// remainder keeps it between 1 and 2500. The timer loses a second every 60 frames, so frame 90
// shows 58.5, and it starts again at 60 after 3,600 frames.
void Feed(const Fight& f, int frame) {
    if (frame % 20 == 0) f.list->HealthBarMenu()->UpdateHealthGauge(2500 - (frame / 20 * 37) % 2500);
    f.list->TimerMenu()->UpdateTimer(60.0f - static_cast<float>(frame % 3600) / 60.0f);
    if (frame % 9 == 0) {
        // Raised before the event, so a listener reading the total gets the new one.
        ++EnemyCrowdChecker::EnemyKilled;
        EnemyCrowdChecker::onKillUpdate().Invoke();
    }
    for (int w = 0; w < kWeaponTypeCount; ++w) {
        Weapon& weapon = *f.rack->weaponList()[static_cast<std::size_t>(w)].Get();
        // A different period per weapon keeps the reload bars out of step. Weapon 2 has period 94,
        // so at frame 100 it reports (100 + 22) % 94 = 28, about 0.3; the value stays below 1.
        const int period = 60 + w * 17;
        weapon.OnReloadProgress.Invoke(static_cast<float>((frame + w * 11) % period) / static_cast<float>(period));
        if ((frame + w) % 12 == 0) weapon.OnProjectileFire.Invoke();
    }
}

void TearDown() {
    engine::Tweens::Main().KillAll();
    engine::Interface::Uninstall();
    engine::Runtime::ResetForTests();
}

void BM_BattleHudFrame(benchmark::State& state) {
    Fight f = Build();
    int frame = 0;
    for (auto _ : state) {
        Feed(f, frame++);
        engine::FrameLoop::StepFrames(1);
    }
    // Read while the interface is still installed, before TearDown removes it.
    state.counters["elements"] = double(engine::Interface::LaidOutElementCount());
    state.counters["targetUs"] = kTargetMicroseconds;
    state.SetLabel("target: at most 300 us a frame");
    TearDown();
}
BENCHMARK(BM_BattleHudFrame)->Unit(benchmark::kMicrosecond);

// Same feed and frame as BM_BattleHudFrame, so the difference between the two times is the cost of
// collecting the draw list.
void BM_BattleHudDrawList(benchmark::State& state) {
    Fight f = Build();
    int frame = 0;
    for (auto _ : state) {
        Feed(f, frame++);
        engine::FrameLoop::StepFrames(1);
        benchmark::DoNotOptimize(engine::Interface::CollectDrawList());
    }
    state.SetLabel("frame plus draw list; no target of its own");
    TearDown();
}
BENCHMARK(BM_BattleHudDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
