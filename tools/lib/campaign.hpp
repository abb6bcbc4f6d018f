#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/level_list.hpp"
#include "lib/level_set.hpp"

namespace tt {

// The campaign table (assets/levels/campaign.tsv): what every level of the game is, one line per
// level or per run of levels, in level order from 1 with none missing. Columns are separated by
// tabs or spaces; '#' starts a comment.
//
//   levels  normal  shape  tiles  layers  faces  bubble  half  magic  question  gold  empty  lesson
//   levels  kept
//   levels  story   FILE   STORY_OBJECT
//
// `levels` is a number or a run "54-60". On a run, every count may be a ramp "120-150", going in
// even steps from the run's first level to its last; the tile count of a level inside a ramp is
// rounded so that its whole tiles make triples and a symmetric board holds it (a triple more or
// less where the count itself has none). `lesson` is "-", "tiles" (the first three whole
// tiles to take) or "halves" (the first two half tiles). A kept line keeps Normal boards made
// before (level_NNN.json beside the list) as they are. A story line names the level's hand-made
// board (FILE.json beside the list) and its scene piece, "Story/<Game>".
struct CampaignLevel {
    int number = 0;
    int line = 0;                     // of the table, for reports
    std::optional<LevelPlan> plan;    // a Normal level to generate
    bool kept = false;                // a Normal board kept as it is
    std::optional<LevelHolderObject> story;  // a story level's list entry, kept as the table says
};

struct CampaignReadResult {
    std::vector<CampaignLevel> levels;  // complete only when `errors` is empty
    std::vector<std::string> errors;    // "FILE:LINE: reason"
};

CampaignReadResult ParseCampaign(std::string_view text, const std::string& fileName);
CampaignReadResult ReadCampaign(const std::filesystem::path& path);

}  // namespace tt
