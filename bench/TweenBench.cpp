// Per-frame cost of the tween manager with thousands of running float tweens.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/tween/Tweens.h"

namespace {

// Times Update at a fixed step of 1/60 s, first on independent tweens, then on sequences of two.
// Endless loops keep the load up for any number of iterations. The lambdas hold raw pointers into
// the vectors, which must not be resized after setup.
void BM_FloatTweensFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Tweens tweens;
    std::vector<float> values(size_t(count), 0.0f);
    // Elements are char because vector<bool> packs bits and could not give the plain pointer taken
    // below.
    std::vector<char> alive(size_t(count), 1);
    for (int i = 0; i < count; ++i) {
        float* v = &values[size_t(i)];
        char* a = &alive[size_t(i)];
        // With 5000 tweens the last argument runs from 1.0 to 5.999, so no two tweens are alike.
        tweens.Float([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * float(i))
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetAlive([a] { return *a != 0; });
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = double(tweens.ActiveCount());
}
BENCHMARK(BM_FloatTweensFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SequencesFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Tweens tweens;
    // Sequence i uses floats 2i and 2i + 1.
    std::vector<float> values(size_t(count) * 2, 0.0f);
    for (int i = 0; i < count; ++i) {
        float* a = &values[size_t(i) * 2];
        float* b = a + 1;
        tweens.Sequence()
            .Append(tweens.Float([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 0.25f))
            .Insert(0.1f, tweens.Float([b] { return *b; }, [b](float x) { *b = x; }, 1.0f, 0.5f))
            .AppendInterval(0.1f)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_SequencesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
