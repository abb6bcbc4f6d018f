#pragma once

namespace tt::lives {

// Play pressed on a level start: with a life to spend, takes it (the life countdown starts from a
// full interval when the lives were full) and returns true; with none, opens the life refill popup
// "UI/Popup/LivePopup" and returns false, and the level must not start.
bool SpendLifeToPlay();

}  // namespace tt::lives
