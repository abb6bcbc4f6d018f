#pragma once

#include <optional>

#include "common/booster_types.hpp"
#include "common/level_list.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;

// What the level flow asks of the board. The flow sits under the board: the board reads the
// game state, the saved record and the scene references, and the flow reaches the board only
// through this, which the board's side of the scene implements.
class BoardControl : public Component {
public:
    static inline Ref<BoardControl> instance;

    void Awake() override { instance = this; }

    // The level list, as read at start-up ("LevelHolder/LevelHolder").
    virtual const LevelHolder& LevelList() const = 0;
    // Switches the tap areas of every tile on the board off (blocked) or back on.
    virtual void BlockTaps(bool blocked) = 0;
    // Once the level object stands still: every tile learns what lies over it.
    virtual void FindCovering(GameObject& levelObject) = 0;
    // The kind of the level on the board now; empty while there is none.
    virtual std::optional<LevelType> CurrentLevelType() const = 0;
    virtual std::optional<LevelType> LevelTypeOf(const GameObject& levelObject) const = 0;
    // Destroys what the tray marked for clearing and resets its matching state; the number of
    // tiles the board list still names.
    virtual int ResetTray() = 0;
    // Switches the tiles' tap areas off while a popup covers the level, and back on.
    virtual void SetTapAreasEnabled(bool enabled) = 0;
    // The paid continue after out of space: the last tray tiles go back onto the board.
    virtual void ContinueAfterOutOfSpace() = 0;
    // After a replay's level start: the board list and the covering anew, taps held.
    virtual void PrepareRestartedBoard() = 0;
    // The lesson of the level on the board, if it has one the player has not done.
    virtual void CheckLesson() = 0;
    // The booster's button shows its count again (after a purchase).
    virtual void RefreshBoosterButton(BOOSTER_TYPE booster) = 0;
};

}  // namespace tt
