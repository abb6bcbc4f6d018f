// Solver time per shipped level. For the median of each:
//   solver_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "board/level_file.hpp"
#include "lib/solver.hpp"

namespace tt {
namespace {

void SolveLevel(benchmark::State& state, const std::shared_ptr<LevelFile>& level, const SolveOptions& options) {
    for (auto _ : state) {
        SolveResult result = Solve(*level, options);
        if (result.verdict != SolveVerdict::Winnable) state.SkipWithError(result.reason.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.counters["tiles"] = static_cast<double>(level->tiles.size());
}

const bool kRegistered = [] {
    const std::filesystem::path dir = TILETRAIL_ASSETS_DIR "/levels";
    const HolderReadResult holder = ReadLevelHolder(dir / "level_holder.json");
    if (!holder.holder) return false;
    for (const LevelHolderObject& entry : holder.holder->totalLevelObject) {
        LevelReadResult read = ReadLevelFile(LevelFilePath(dir, entry), &entry);
        if (!read.level || read.level->levelType != LevelType::Normal) continue;
        auto level = std::make_shared<LevelFile>(std::move(*read.level));
        SolveOptions options;
        if (level->tutorialItems)
            for (const TutorialItemListRecord& step : level->tutorialItems->tutorialSteps)
                options.firstTaps.insert(options.firstTaps.end(), step.tutorialItems.begin(), step.tutorialItems.end());
        benchmark::RegisterBenchmark(("Solve/" + entry.LevelObject).c_str(), SolveLevel, level, options)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace tt
