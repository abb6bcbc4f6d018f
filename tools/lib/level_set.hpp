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

// What one numbered level is made of; sizes and face counts grow gently with the number.
struct LevelPlan {
    int number = 1;
    int wholeTriples = 2;   // groups of three whole tiles of one face
    int halfGroups = 0;     // faces given two halves and two whole tiles
    int faces = 2;          // distinct faces (each gets at least one group)
    int layers = 1;
    LayoutShape shape = LayoutShape::Rectangle;
    int bubbles = 0;        // whole tiles under a bubble
    bool tutorial = false;  // a lesson step of free tiles of the first face (halves, if it has any)

    int TileCount() const { return 3 * wholeTriples + 4 * halfGroups; }
};

// The plan of level `number` (from 1): bubbles from level 9, half tiles from level 16, lessons on
// levels 1 and 16.
LevelPlan PlanLevel(int number);

struct BuiltLevel {
    LevelFile level;
    LayoutShape shape = LayoutShape::Rectangle;  // the plan's, or the one that held its tiles
    LevelHolderObject entry;
    std::vector<std::string> lessonTaps;  // the tutorial step, which the player takes first
};

// One attempt: a layout for the plan, faces and kinds distributed by Field with the seed. On a
// plan no board holds, or a distribution Field refuses, returns nullopt with the reason.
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

// Builds, checks against the level rules and solves attempts with seeds drawn from `seed` until
// one is proven winnable from its lesson taps on; nullopt with the reason when none is.
// `onAttempt` (may be empty) hears of each attempt by number.
std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, uint32_t seed, const GenerateOptions& options,
                                            std::string* failure, const std::function<void(int)>& onAttempt = {});

// File name (without ".json") of level `number`: "level_007".
std::string LevelObjectName(int number);

}  // namespace tt
