/*
 * Rates how hard a level is by combining solver searches with the games of a greedy player.
 * MeasureDifficulty first solves the level as it stands and goes on only when the verdict is
 * definite. It then replays the forced taps, lists the tiles free after them and lets the player
 * run its seeded games. A winnable level is searched again for each first move and for narrower
 * trays, and the three shortfalls are weighed into the score.
 */
#include "lib/difficulty.hpp"

#include <chrono>

#include "lib/board_model.hpp"
#include "lib/greedy_player.hpp"

namespace tt {
namespace {

constexpr int kSmallestTray = 4;

SolveOptions BaseOptions(const DifficultyOptions& options) {
    SolveOptions solve;
    solve.nodeBudget = options.nodeBudget;
    solve.scale = options.scale;
    solve.firstTaps = options.firstTaps;
    return solve;
}

// The board after the forced first taps; false when they cannot all be made.
bool AfterFirstTaps(const BoardModel& model, BoardState& state, const std::vector<std::string>& taps) {
    for (const std::string& name : taps) {
        const int tile = model.Find(name);
        // The index is tested first, so CanTake is not asked about a name that was not found. On
        // failure the taps already made stay in `state`.
        if (tile < 0 || state.GetOutcome() != BoardState::Outcome::Playing || !state.CanTake(tile)) return false;
        state.Take(tile);
    }
    return true;
}

}  // namespace

Difficulty MeasureDifficulty(const LevelFile& level, const DifficultyOptions& options) {
    Difficulty figures;
    const SolveOptions base = BaseOptions(options);
    const auto start = std::chrono::steady_clock::now();
    figures.solve = Solve(level, base);
    figures.solveMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const SolveVerdict verdict = figures.solve.verdict;
    if (verdict != SolveVerdict::Winnable && verdict != SolveVerdict::Unwinnable) return figures;

    const BoardModel model(level, options.scale);
    BoardState first(model);
    const bool forcedTapsMade = AfterFirstTaps(model, first, options.firstTaps);
    std::vector<int> firstMoves;
    if (forcedTapsMade && first.GetOutcome() == BoardState::Outcome::Playing)
        for (int tile = 0; tile < model.TileCount(); ++tile)
            if (first.CanTake(tile)) firstMoves.push_back(tile);
    figures.freeAtStart = static_cast<int>(firstMoves.size());

    figures.botGames = options.botGames;
    double cleared = 0;
    for (int game = 0; game < options.botGames && forcedTapsMade; ++game) {
        BoardState state(model);
        AfterFirstTaps(model, state, options.firstTaps);
        // Each game has its own fixed seed, so the same options play the same games again.
        GreedyPlayer player(options.firstSeed + static_cast<uint32_t>(game));
        const bool won = player.Play(state);
        figures.botWins += won ? 1 : 0;
        // A win counts as the whole board; a game lost with 30 of 120 tiles left counts 0.75.
        cleared += won ? 1 : 1 - static_cast<double>(state.BoardCount()) / model.TileCount();
    }
    figures.botWinRate = options.botGames > 0 ? static_cast<double>(figures.botWins) / options.botGames : 0;
    figures.botCleared = options.botGames > 0 && forcedTapsMade ? cleared / options.botGames : 0;

    if (verdict == SolveVerdict::Unwinnable) {
        figures.winningFirstMoves = 0;
        figures.tightestTray = 0;
        figures.score = 100;
        return figures;
    }

    for (int tile : firstMoves) {
        SolveOptions move = base;
        // The candidate goes after the forced taps, which the copy of `base` already holds.
        move.firstTaps.push_back(level.tiles[static_cast<std::size_t>(tile)].name);
        figures.winningFirstMoves += Solve(level, move).verdict == SolveVerdict::Winnable ? 1 : 0;
    }

    // The full tray is known to win here, so it stands if no narrower one does. Trying sizes
    // upwards makes the first win the smallest tray.
    figures.tightestTray = TrayModel::kSlots;
    for (int slots = kSmallestTray; slots < TrayModel::kSlots; ++slots) {
        SolveOptions narrow = base;
        narrow.traySlots = slots;
        if (Solve(level, narrow).verdict == SolveVerdict::Winnable) {
            figures.tightestTray = slots;
            break;
        }
    }

    const double botShortfall = 1 - figures.botCleared;
    const double firstMoveRisk =
        figures.freeAtStart > 0 ? 1 - static_cast<double>(figures.winningFirstMoves) / figures.freeAtStart : 0;
    const double traySqueeze = static_cast<double>(figures.tightestTray - kSmallestTray) / (TrayModel::kSlots - kSmallestTray);
    // With botCleared 0.8, 6 of 8 first moves winning and a tightest tray of 5 out of 7, this is
    // 10 + 6.25 + 8.33, about 24.6.
    figures.score = 100 * (0.5 * botShortfall + 0.25 * firstMoveRisk + 0.25 * traySqueeze);
    return figures;
}

}  // namespace tt
