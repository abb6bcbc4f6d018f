#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/level_file.hpp"

namespace tt {

enum class LayoutShape { Rectangle, Diamond, Heart, Pyramid, Rings, Columns, Cross, Hourglass, Towers };
std::string_view ToString(LayoutShape shape);
std::optional<LayoutShape> ParseLayoutShape(std::string_view text);
// Every shape, in declaration order.
const std::vector<LayoutShape>& AllLayoutShapes();
// Towers stack each upper tile straight over one below; the other shapes lay each upper layer
// half a tile off, over the corners of up to four tiles.
bool StacksStraight(LayoutShape shape);

// One tile place. X and Y count half tile steps from the board's centre (X to the right, Y up), so
// a layer on whole steps has X, Y of one parity and a half-offset layer over it the other parity:
// each upper tile lies over the corners of up to four tiles below it.
struct LayoutCell {
    int layer = 1;  // 1 is the bottom layer
    int X = 0;
    int Y = 0;
    bool operator==(const LayoutCell&) const = default;
};

struct Layout {
    LayoutShape shape = LayoutShape::Rectangle;
    int columns = 0;  // of the bottom layer's grid
    int rows = 0;
    // The tile container's scale that keeps the grid within kMaxLayoutColumns x kMaxLayoutRows
    // tiles at scale 1: 1 for small boards, smaller for wide or tall grids.
    float scale = 1.0f;
    std::vector<LayoutCell> cells;  // bottom layer first, each layer row by row from the top
    int LayerCount() const;
};

// The largest board the portrait screen shows at scale 1, in tiles: the level start scales a board
// by 1.45 around a fixed centre, and this keeps its top row under the top bar and the lives beside
// it, its sides inside the screen.
constexpr float kMaxLayoutColumns = 7.0f;
constexpr float kMaxLayoutRows = 6.3f;
// The largest grid, shown at a scale of at least 0.63 (a tile still about a fingertip wide on a
// phone; the level rules refuse less than 0.6).
constexpr int kMaxGridColumns = 11;
constexpr int kMaxGridRows = 10;

// A layout of exactly `tileCount` tiles in `layers` layers, mirror-symmetric about the vertical
// axis, on the smallest grid that holds it (so at the largest scale); nullopt when no grid of at
// most kMaxGridColumns x kMaxGridRows does.
std::optional<Layout> MakeLayout(LayoutShape shape, int tileCount, int layers);

// The tiles of a layout as level data: every value the game's tile needs, all normal tiles of
// face name_1 (faces come from Field), named tile_1, tile_2, ... in layout order; face_up set from
// the covering at the start. The board scale is the layout's; the probe radii (world units) shrink
// with it, so a tile's covering test keeps its proportions on a smaller board.
LevelFile LayoutToLevel(const Layout& layout);

}  // namespace tt
