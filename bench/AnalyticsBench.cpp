// The analytics services' two hot paths.
// - Journalling 10,000 events as the game sends them (the mobile analytics service's log_event,
//   seven parameters each): each one JSON record appended to its journal's batch, the batches
//   written whole lines at a time, then flushed and the file synced. Target: at most 20 ms.
// - One frame of the main-thread executer draining 100 callbacks posted from the plug-in's
//   side (posting included). Target: at most 0.05 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/promo/MainThreadExecuter.h"
#include "simulated/analytics/AnalyticsServices.h"
#include "simulated/analytics/Journals.h"

namespace {

namespace sa = simulated::analytics;

void BM_Journal10000Events(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / ("holdline-journal-bench-" + std::to_string(::getpid()));
    const auto file = folder / "journal" / "mobileanalytics.jsonl";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        sa::Journals::OpenFiles(folder);
        sa::MobileAnalytics& service = sa::MobileAnalytics::Default();
        service.ResetForTests();
        service.SetAnalyticsCollectionEnabled(true);
        state.ResumeTiming();
        for (long long i = 0; i < 10000; ++i)
            service.LogEvent("custom_economy", {{"seq_id", i},
                                                {"sess_playtime", 12LL},
                                                {"status", std::string("earn")},
                                                {"type", std::string("softDollars")},
                                                {"value", 25LL},
                                                {"in_wallet", 1200LL},
                                                {"location", std::string("LevelEnd")}});
        sa::Journals::Flush();
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            if (state.range(0)) ::fsync(fd);
            ::close(fd);
        }
    }
    sa::Journals::Close();
    std::filesystem::remove_all(folder);
    state.SetLabel(state.range(0) ? "target <= 20 ms for 10,000 events, file synced" : "10,000 events, written, not synced");
}
BENCHMARK(BM_Journal10000Events)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExecuterFrameDraining100Callbacks(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::ResetForTests();
    using CorvaneCrossPromotion::NativeSDK::MainThreadExecuter;
    MainThreadExecuter::Initialize();
    MainThreadExecuter* executer = MainThreadExecuter::Instance();
    long long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) MainThreadExecuter::RunInUpdate([&ran] { ++ran; });
        executer->RunPending();
    }
    benchmark::DoNotOptimize(ran);
    engine::Runtime::ResetForTests();
    state.SetLabel("target <= 0.05 ms a frame (100 callbacks posted and run)");
}
BENCHMARK(BM_ExecuterFrameDraining100Callbacks)->Unit(benchmark::kMicrosecond);

}  // namespace

