// What the level content costs to read: the list alone (the game's start), one board on its
// level's first start (the smallest and the largest shipped), and the list with every board (what
// the start read before the boards were read on demand, and what the tests still read).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "board/level_loader.hpp"

namespace tt {
namespace {

const std::filesystem::path kLevelsDir = TILETRAIL_ASSETS_DIR "/levels";

void BM_LevelList(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RegisterLevelList(kLevelsDir).holder.totalLevelObject.size());
}
BENCHMARK(BM_LevelList)->Unit(benchmark::kMillisecond);

// Level 1 has 6 tiles; level 300 is the largest file.
void BM_FirstStartOfALevel(benchmark::State& state) {
    const LevelContent& content = RegisterLevelList(kLevelsDir);
    const LevelHolderObject entry = content.holder.totalLevelObject[static_cast<std::size_t>(state.range(0) - 1)];
    for (auto _ : state) {
        state.PauseTiming();
        RegisterLevelList(kLevelsDir);
        state.ResumeTiming();
        if (!ReadLevelBoard(entry)) state.SkipWithError("the board was refused");
    }
}
BENCHMARK(BM_FirstStartOfALevel)->Arg(1)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_EveryBoard(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RegisterLevelContent(kLevelsDir).usable.size());
}
BENCHMARK(BM_EveryBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
