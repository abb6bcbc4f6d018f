#pragma once

namespace tt {

class World;

// Registers every popup of a level at its screen path: the result popups (win, out of space,
// give up, lose, coin burst), the start popups, the pause, quit-level and buy-booster popups,
// the settings and the quit-the-game popups.
void RegisterLevelScreens();

// The scene's helpers of every screen: buttons that answer the pointer, and the window's close
// button asking "Quit game?" first.
void BuildScreenHelpers(World& world);

void RegisterResultScreens();
void RegisterStartScreens();
void RegisterInGameScreens();
void RegisterGameSettingScreens();

}  // namespace tt
