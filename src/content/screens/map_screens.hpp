#pragma once

namespace tt {

// The main menu at "UI/Popup/MainMenu": the level map with a button for every level of the level
// list, the top bar of lives and coins, and the coin pile of a first win.
void RegisterMapScreens();

}  // namespace tt
