#pragma once

#include <cstdint>

#include "board/level_file.hpp"

namespace tt {

// A board that has a win by construction, to measure the solver on large boards: `layers` full
// layers of columns x rows tiles (every second layer one column and row smaller, on the half
// steps, so that each of its tiles lies over four), and beside them `towers` piles of
// `towerHeight` tiles each, one over the other.
struct WinnableBoardShape {
    int columns = 7;
    int rows = 6;
    int layers = 6;
    int towers = 0;
    int towerHeight = 20;
    // Faces drawn from name_1 ... name_<faces>.
    int faces = 12;
    // Tiles that become mystery tiles (keeping their face) and coin tiles.
    int mysteries = 0;
    int coins = 0;
    // Faces open at a time along the order (see below); 0 gives each face's triples to random
    // places instead, as a level author's face distribution does, and the board may have no win.
    int openFaces = 3;
};

// Faces are given along a random order of takes that the covering allows, at most `openFaces`
// faces open at a time: with three, this order never holds more than six tiles in the tray. The last tiles
// of that order are dropped until the count is a multiple of three (coins left out).
LevelFile MakeWinnableBoard(const WinnableBoardShape& shape, uint32_t seed);

}  // namespace tt
