#pragma once

namespace tt {

class Tile;

// The tile a tap at the pointer was meant for when `growing`, a tile already tapped and growing,
// lies topmost there: the nearest other tile under the pointer that is not itself growing, or
// nullptr; nullptr too when the pointer was not pressed this frame. Its own tap rules (free, clickable) still decide what the tap does.
Tile* TappedTileUnder(const Tile& growing);

}  // namespace tt
