#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/level_file.hpp"
#include "lib/layout_generator.hpp"
#include "lib/solver.hpp"

namespace tt {

// The lesson a level carries in its data: the first tiles the player must take.
enum class LessonKind {
    None,
    Tiles,   // three free whole tiles of the first face
    Halves,  // two free half tiles of the first face
};

// What one Normal level is made of (a line of the campaign table).
struct LevelPlan {
    int number = 1;
    LayoutShape shape = LayoutShape::Rectangle;
    int tiles = 6;   // every tile on the board
    int layers = 1;
    int faces = 2;   // distinct faces of the face tiles
    int bubbles = 0;   // whole tiles under a bubble
    int halves = 0;    // half tiles, in pairs; each pair comes with two whole tiles of its face
    int magic = 0;     // on the bottom layer, where they hold nothing up
    int question = 0;  // whole tiles with their face hidden
    int gold = 0;      // free from the start
    int empty = 0;     // blank tiles, in threes, each beside a tile whose take gives it a face
    LessonKind lesson = LessonKind::None;

    // Whole tiles of the faces' triples (bubble and mystery tiles among them).
    int WholeTiles() const { return tiles - 2 * halves - magic - gold - empty; }
};

struct BuiltLevel {
    LevelFile level;
    LevelHolderObject entry;
    std::vector<std::string> lessonTaps;  // the tutorial step, which the player takes first
};

// What in a plan cannot be built ("" when a board can be): counts that leave faces out of triples,
// halves out of pairs or empty tiles out of threes, more faces than groups of tiles, a board no
// grid holds.
std::string PlanProblem(const LevelPlan& plan);

// One attempt: the plan's layout, faces and kinds distributed by Field with the seed. On a plan no
// board holds, or a distribution Field refuses, returns nullopt with the reason.
std::optional<BuiltLevel> BuildLevel(const LevelPlan& plan, uint32_t seed, std::string* failure);

struct GenerateOptions {
    int maxAttempts = 300;
    int64_t nodeBudget = 200'000;  // per attempt; an undecided attempt counts as not winnable
};

struct GeneratedLevel {
    BuiltLevel built;
    SolveResult solve;
    int attempts = 0;
};

// Proves a Normal level winnable by taps, its lesson's taps first, within `nodeBudget` takes.
SolveResult ProveWinnable(const LevelFile& level, const std::vector<std::string>& lessonTaps, int64_t nodeBudget);

// Builds, checks against the level rules and proves attempts with seeds drawn from `seed` until
// one is proven winnable from its lesson taps on; nullopt with the reason when none is.
// `onAttempt` (may be empty) hears of each attempt by number.
std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, uint32_t seed, const GenerateOptions& options,
                                            std::string* failure, const std::function<void(int)>& onAttempt = {});

// File name (without ".json") of level `number`: "level_007".
std::string LevelObjectName(int number);

}  // namespace tt
