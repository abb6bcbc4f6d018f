#pragma once

#include <cstddef>

namespace tt::level_limits {

// The size limits of a level, checked by the level rules (rule 9) that both level_tool validate
// and the game's level loading apply, so a level the tool passes is one the game can load. The
// shipped levels stay far inside them (at most 300 tiles, 7 layers, |x|, |y| < 4).

// Tiles on one board. The game keeps a trigger pair for every two tiles that overlap, so the cost
// of a board grows with tiles x layers; 2000 tiles load in a few seconds.
constexpr std::size_t kMaxTiles = 2000;
// Layers are numbered 1 ... kMaxLayers.
constexpr int kMaxLayers = 64;
// Tile positions (x, y and the layer's depth z), in the tile container's units; the visible board
// spans about 6 x 8.
constexpr float kMaxCoordinate = 20.0f;
// Probe points of one tile's covering test, their offset from the tile's centre, and the radii.
constexpr std::size_t kMaxProbePoints = 16;
constexpr float kMaxProbeOffset = 4.0f;
constexpr float kMaxProbeRadius = 2.0f;
// The tile container's scale: below the lower bound a tile is too small to tap on a phone.
constexpr float kMinBoardScale = 0.6f;
constexpr float kMaxBoardScale = 1.0f;
// Characters of a tile name.
constexpr std::size_t kMaxNameLength = 64;
// Faces are bounded by the picture lists (rule 5): name_1 ... name_110.

// Entries of the level list: the saved record keeps progress for 300 levels.
constexpr std::size_t kMaxLevels = 300;

// Files are refused unread beyond these sizes: a level at the tile limit is about 0.9 MB.
constexpr std::size_t kMaxLevelFileBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxLevelListBytes = 1024 * 1024;

}  // namespace tt::level_limits
