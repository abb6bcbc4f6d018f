#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/level_file.hpp"

namespace tt {

enum class LayoutShape { Rectangle, Diamond, Heart, Pyramid, Rings, Columns };
std::string_view ToString(LayoutShape shape);

// One tile place. X and Y count half tile steps from the board's centre (X to the right, Y up), so
// a layer on whole steps has X, Y of one parity and the layer over it the other parity: each upper
// tile lies over the corners of up to four tiles below it.
struct LayoutCell {
    int layer = 1;  // 1 is the bottom layer
    int X = 0;
    int Y = 0;
    bool operator==(const LayoutCell&) const = default;
};

struct Layout {
    LayoutShape shape = LayoutShape::Rectangle;
    int columns = 0;  // of the bottom layer
    int rows = 0;
    std::vector<LayoutCell> cells;  // bottom layer first, each layer row by row from the top
    int LayerCount() const;
};

// The largest bottom layer a portrait board shows at scale 1.
constexpr int kMaxLayoutColumns = 7;
constexpr int kMaxLayoutRows = 8;

// A layout of exactly `tileCount` tiles in `layers` layers, mirror-symmetric about the vertical
// axis; nullopt when no board of at most 7 x 8 tiles holds it.
std::optional<Layout> MakeLayout(LayoutShape shape, int tileCount, int layers);

// The tiles of a layout as level data: every value the game's tile needs, all normal tiles of
// face name_1 (faces come from Field), named tile_1, tile_2, ... in layout order; face_up set from
// the covering at the start.
LevelFile LayoutToLevel(const Layout& layout);

}  // namespace tt
