#pragma once

#include <vector>

#include "flow/ui/start_popup.hpp"

namespace tt {

class Image;

// The start popup of a story level: the same play and close, with the story's before and after
// pictures, its goal and the kind of tile it is played with.
class StartPopupforSpecial : public StartPopup {
public:
    Ref<Image> lvl_BeforeImg;
    Ref<Image> lvl_AfterImg;
    Ref<Text> levelObjectiveText;
    std::vector<Ref<Image>> tilesUsedImg;

    // Fills the story information of the level being offered (CurLevelIndex + 1 among the game
    // manager's story level numbers). A level that is not a story level is reported and leaves
    // the popup as it was.
    void UpdateUI() override;

protected:
    void LogStart() override;
    std::string_view Path() const override;
};

}  // namespace tt
