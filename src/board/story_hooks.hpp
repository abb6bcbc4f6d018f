#pragma once

namespace tt {

class Tile;

// What a tile of a removed triple sends to a story level's mini-game: a carrot for a carrot
// tile, a build effect for a formation or special_magic tile when a game takes them, an enemy
// effect for an enemy tile; with the triple's last tile the game's build step or enemy call.
// On a level without a mini-game the carrots and enemies find nothing and vanish.
void SendToMiniGame(const Tile& tile, bool lastOfTriple);

}  // namespace tt
