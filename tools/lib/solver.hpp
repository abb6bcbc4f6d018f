#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_file.hpp"
#include "lib/tray_model.hpp"

namespace tt {

enum class SolveVerdict {
    Winnable,     // tapOrder empties board and tray
    Unwinnable,   // every tap order ends out of space or stuck
    Undecided,    // the node budget ran out first
    NotModelled,  // the level holds kinds the solver does not play, or is a Health level
};
std::string_view ToString(SolveVerdict verdict);

struct SolveOptions {
    // Takes tried before giving up (one to three seconds on a 300-tile board); a winnable board of ours
    // is found in about as many takes as it has tiles.
    int64_t nodeBudget = 1'000'000;
    // Taps that must come first, by tile name (a tutorial's steps); the search goes on from there.
    std::vector<std::string> firstTaps;
    // The board's scale on screen (see BoardModel).
    float scale = 1.0f;
    // What already waits in the tray (a board in play); the level is won when board and tray are
    // empty.
    TrayModel tray;
    // Tiles left in the tray after a resolution that end the level (seven in the game; fewer to
    // find how tight a level is).
    int traySlots = TrayModel::kSlots;
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Undecided;
    // Tile names in tap order (Winnable only). Each tap is meant to resolve fully before the next,
    // as when the game is given time between taps.
    std::vector<std::string> tapOrder;
    int64_t nodes = 0;
    std::string reason;  // why, for every verdict but Winnable
};

// Decides by taps alone, no boosters, whether a Normal level can be won (for a Special level:
// whether its board can be emptied, so that every carrot triple on it can be made before the tray
// fills; how many its mini-game needs, and the villain's clock, are the game's business): a
// depth-first search over the free tiles, remembering every state already explored (board tiles
// with their kinds and faces, and the tray) so no state is searched twice, trying the takes that
// clear or pair tray tiles first and then those that uncover tiles the tray waits for. Narrow
// searches (the best one, two, three takes of each state) run first on parts of the budget; only
// the last, full one can prove a level unwinnable. A free coin is taken at once, and of several
// free tiles of one kind and face that uncover and turn nothing, one is tried for all.
// Plays every kind of a Normal level as BoardState describes: normal, half, bubble, empty, magic,
// mystery, gold, stone and frozen tiles. Mystery faces are read from the level data, where the
// game keeps them: the verdict is the level author's, who knows them; a player learns each one
// as it reaches the tray.
SolveResult Solve(const LevelFile& level, const SolveOptions& options = {});

// A tutorial's taps, in step order: the taps that a tutorial level must begin with.
std::vector<std::string> TutorialFirstTaps(const LevelFile& level);

// Plays a tap order on the level (with `tray` waiting and `traySlots` slots); returns "" when it
// wins, else what went wrong.
std::string CheckTapOrder(const LevelFile& level, const std::vector<std::string>& taps, float scale = 1.0f,
                          const TrayModel& tray = {}, int traySlots = TrayModel::kSlots);

}  // namespace tt
