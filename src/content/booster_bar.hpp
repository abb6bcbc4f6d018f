#pragma once

namespace tt {

class GameManager;
class World;

// The booster bar under the tray: undo, shuffle and hint (each a BoosterCounter, at
// "CanvasButtons/Boosters/UndoButton", ".../ShuffleButton", ".../HintButton"), and the bomb and
// remove-one-type buttons of the pre-level boosters, shown by the board when they were chosen.
// The bar moves up out of the way of the advert banner while one is shown. Fills the game
// manager's booster fields. Build it before the popup manager, so popups draw
// over it.
void BuildBoosterBar(World& world, GameManager& gm);

}  // namespace tt
