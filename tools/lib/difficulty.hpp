#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/level_file.hpp"
#include "lib/solver.hpp"

namespace tt {

struct DifficultyOptions {
    // Takes per search: the full solve, each first move's search and each narrower tray's search.
    int64_t nodeBudget = 200'000;
    // Games the greedy player plays, with seeds firstSeed, firstSeed + 1, ...
    int botGames = 32;
    uint32_t firstSeed = 1;
    // The board's scale on screen (see BoardModel) and a tutorial's forced first taps.
    float scale = 1.0f;
    std::vector<std::string> firstTaps;
};

// How hard a level is to win by taps alone, no boosters.
//
// The combined `score` runs from 0 (any tap wins) to 100 (cannot be won):
//   score = 100 * (0.5 * botShortfall + 0.25 * firstMoveRisk + 0.25 * traySqueeze)
// where botShortfall = 1 - botCleared (how far from the end a casual player gets stuck, on
// average: a board it loses near the end is easier than one it loses in the first rows, which a
// win rate alone, near 0 on every large board, cannot tell apart), firstMoveRisk = the share of
// the free first taps that lead to no win, and traySqueeze = (tightestTray - 4) / 3 (0 when four
// slots suffice, 1 when only the full seven do). A level proven unwinnable scores 100 (its
// tightest tray is 0, no first move wins, the greedy player's games are still played). For a level
// whose solve is undecided or not modelled nothing more is measured: score, tightest tray and
// the greedy player's win rate are -1 and the counts 0.
struct Difficulty {
    SolveResult solve;  // the level with the full tray
    double solveMilliseconds = 0;
    // Tiles a tap takes at the start (after the forced first taps), and how many of them begin a
    // win found within the budget; undecided ones count as not winning. Forced first taps that
    // cannot be made leave no free tile.
    int freeAtStart = 0;
    int winningFirstMoves = 0;
    // The smallest tray (4 to 7 slots) with a winning line; 0 when none, -1 when not measured.
    int tightestTray = -1;
    // The greedy player's games (see GreedyPlayer) and how many it won.
    int botGames = 0;
    int botWins = 0;
    double botWinRate = -1;
    // The mean share of the board's tiles the greedy player took before its game ended (1 when it
    // won), -1 when not measured.
    double botCleared = -1;
    double score = -1;
};

Difficulty MeasureDifficulty(const LevelFile& level, const DifficultyOptions& options = {});

}  // namespace tt
