// The victory screen as the claim leaves it, headless, per frame: the victory menu and the world
// progression bar shown with the minigame's needle swinging, 30 money icons flying to the counter
// and the counter counting up; a new burst and a new gain every two seconds, so icons are always
// hanging or flying. One whole frame of the loop (layout, frame callbacks, routines, tweens).
// Target: at most 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include "content/EndScreens.h"
#include "content/LevelInterface.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interface.h"
#include "flow/state/GameState.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/VictoryMenu.h"
#include "presentation/screens/WorldProgressionBarMenu.h"

namespace {

constexpr double kTargetMicroseconds = 200.0;
constexpr int kIcons = 30;
constexpr int kBurstEveryFrames = 120;

struct Screen {
    GameState* state = nullptr;
    Menus::CurrencyMenu* currency = nullptr;
};

Screen Build(GameState& state) {
    engine::Runtime::ResetForTests();
    engine::Tweens::Main().KillAll();
    engine::Screen::SetVirtual(1080, 1920);
    engine::Interface::Install();
    engine::FrameLoop::AddHook(engine::FramePhase::Tweens, "tweens", [] {
        engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    });
    content::BuildLevelInterface();
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    const CorvaneTools::Menus::MenuList& list = menus->MenuList();
    content::BindEndScreens(list, &state);
    Screen s{&state, list.CurrencyMenu()};
    s.currency->SetGameState(&state);
    for (const char* name : {"healthBarMenu", "currencyMenu", "victoryMenu", "worldProgressionBarMenu"})
        menus->GetMenu(name)->ShowImmediately();
    list.WorldProgressionBarMenu()->UpdateProgression(3);
    engine::FrameLoop::StepFrames(2);
    return s;
}

void Feed(const Screen& s, int frame) {
    if (frame % kBurstEveryFrames != 0) return;
    s.state->playerSave->updateCurrencyDelay = 0.6f;
    s.state->playerSave->GainMoney(1000, PlayerSave::EconomyLocation::LevelVictoryEarning);
    UICollectable* spawner = s.currency->spawner.Get();
    spawner->StartRoutine(spawner->SpawnAndCollect(kIcons, 0.0f, Menus::CurrencyMenu::DefaultBurstPoint(), 130.0f,
                                                   0.8f, true));
}

void BM_VictoryScreenFrame(benchmark::State& state) {
    GameState game;
    Screen s = Build(game);
    int frame = 0;
    for (auto _ : state) {
        Feed(s, frame++);
        engine::FrameLoop::StepFrames(1);
    }
    state.counters["icons"] = double(s.currency->spawner.Get()->LiveIconCount());
    state.counters["elements"] = double(engine::Interface::LaidOutElementCount());
    state.counters["targetUs"] = kTargetMicroseconds;
    state.SetLabel("target: at most 200 us a frame");
    engine::Tweens::Main().KillAll();
    engine::Interface::Uninstall();
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_VictoryScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
