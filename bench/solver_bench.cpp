// Solver time on boards with a win by construction of about 100, 200 and 300 tiles (six layers and
// towers of 24 to 28 tiles), three boards of each size, and on every shipped Normal level. For the
// median of each:
//   solver_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "board/level_file.hpp"
#include "lib/solver.hpp"
#include "lib/winnable_board.hpp"

namespace tt {
namespace {

// Every iteration solves the same level from scratch. Anything but a win is an error here,
// Undecided included, because the levels registered with this function are meant to be winnable.
void SolveLevel(benchmark::State& state, const std::shared_ptr<LevelFile>& level, const SolveOptions& options) {
    SolveResult result;
    for (auto _ : state) {
        result = Solve(*level, options);
        if (result.verdict != SolveVerdict::Winnable) state.SkipWithError(result.reason.c_str());
        benchmark::DoNotOptimize(result);
    }
    // The result is declared outside the loop, so the counters describe the last solve and cost no
    // timed work.
    state.counters["tiles"] = static_cast<double>(level->tiles.size());
    state.counters["takes"] = static_cast<double>(result.nodes);
}

// A board that may have no win: the solver must decide it either way.
void Decide(benchmark::State& state, const std::shared_ptr<LevelFile>& level) {
    SolveResult result;
    for (auto _ : state) {
        result = Solve(*level);
        if (result.verdict == SolveVerdict::Undecided) state.SkipWithError(result.reason.c_str());
        benchmark::DoNotOptimize(result);
    }
    // An undecided board counts as 0 here too; the error set in the loop tells it from a board
    // decided as lost.
    state.counters["won"] = result.verdict == SolveVerdict::Winnable ? 1 : 0;
    state.counters["takes"] = static_cast<double>(result.nodes);
}

struct Size {
    // Only labels the benchmark; the board is made from the shape alone, and its real tile count
    // is the "tiles" counter of SolveLevel.
    int tiles;
    WinnableBoardShape shape;
};

// Runs during static initialisation, since the set of benchmarks depends on the level list on
// disk. Each benchmark shares ownership of its level, which must outlive this lambda.
const bool kRegistered = [] {
    const Size sizes[] = {
        {100, {.columns = 4, .rows = 4, .layers = 6, .towers = 1, .towerHeight = 24}},
        {200, {.columns = 5, .rows = 6, .layers = 6, .towers = 2, .towerHeight = 25}},
        {300, {.columns = 7, .rows = 6, .layers = 6, .towers = 3, .towerHeight = 28}},
    };
    for (const Size& size : sizes) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            auto level = std::make_shared<LevelFile>(MakeWinnableBoard(size.shape, seed));
            // For size 200 and seed 2 the name is "Solve/200/2".
            benchmark::RegisterBenchmark(("Solve/" + std::to_string(size.tiles) + "/" + std::to_string(seed)).c_str(),
                                         SolveLevel, level, SolveOptions{})
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Size& size : sizes) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            WinnableBoardShape shape = size.shape;
            // These boards go to Decide, because SolveLevel would report one without a win as an
            // error.
            shape.openFaces = 0;
            auto level = std::make_shared<LevelFile>(MakeWinnableBoard(shape, seed));
            benchmark::RegisterBenchmark(("Random/" + std::to_string(size.tiles) + "/" + std::to_string(seed)).c_str(),
                                         Decide, level)
                ->Unit(benchmark::kMillisecond);
        }
    }

    const std::filesystem::path dir = TILETRAIL_ASSETS_DIR "/levels";
    const HolderReadResult holder = ReadLevelHolder(dir / "level_holder.json");
    // The generated boards are registered by now, so without a level list they still run.
    if (!holder.holder) return false;
    for (const LevelHolderObject& entry : holder.holder->totalLevelObject) {
        LevelReadResult read = ReadLevelFile(LevelFilePath(dir, entry), &entry);
        // A level that cannot be read is passed over silently; its missing name in the results is
        // the only sign.
        if (!read.level || read.level->levelType != LevelType::Normal) continue;
        auto level = std::make_shared<LevelFile>(std::move(*read.level));
        SolveOptions options;
        // Read from the shared level, as its source was moved from above.
        options.firstTaps = TutorialFirstTaps(*level);
        benchmark::RegisterBenchmark(("Solve/" + entry.LevelObject).c_str(), SolveLevel, level, options)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace tt
