#pragma once

#include "flow/board_control.hpp"

namespace tt {

// The board's side of BoardControl: the board controller, the tray and the level components.
class TileBoardControl final : public BoardControl {
public:
    const LevelHolder& LevelList() const override;
    void BlockTaps(bool blocked) override;
    void FindCovering(GameObject& levelObject) override;
    std::optional<LevelType> CurrentLevelType() const override;
    std::optional<LevelType> LevelTypeOf(const GameObject& levelObject) const override;
    int ResetTray() override;
    void SetTapAreasEnabled(bool enabled) override;
    void ContinueAfterOutOfSpace() override;
    void PrepareRestartedBoard() override;
    void CheckLesson() override;
    void RefreshBoosterButton(BOOSTER_TYPE booster) override;
};

}  // namespace tt
