#pragma once

#include <array>

#include "platform/math.hpp"

namespace tt {

// Board geometry of a tile at board scale 1. Level files carry the radii and probe points per tile;
// these are the values our level tools write and the loader falls back to.
//
// A tile is kTileWidth x kTileHeight. Tiles of one layer sit on a grid of whole tile steps, so
// neighbours touch edge to edge and never overlap (the collision layer does not count a shared edge).
// Upper layers are offset by half steps and lie kLayerDepth nearer the viewer per layer.
//
// The probe circles: four small ones just inside the corners and one at the centre. Any tile of an
// upper layer that overlaps a lower one by at least a small sliver (0.02 units) in both directions
// reaches one of them, while a tile that only touches a corner or an edge reaches none.
struct TileGeometry {
    static constexpr float kTileWidth = 1.28f;
    static constexpr float kTileHeight = 1.44f;
    static constexpr float kLayerDepth = 0.1f;
    static constexpr float kBigRadius = 0.1f;
    static constexpr float kSmallRadius = 0.06f;
    static constexpr std::array<Vec2, 4> kProbePoints = {
        Vec2{-0.56f, 0.64f}, Vec2{0.56f, 0.64f}, Vec2{0.56f, -0.64f}, Vec2{-0.56f, -0.64f}};

    // Local z of a layer (layer 0 is the bottom one).
    static constexpr float LayerZ(int layer) { return -kLayerDepth * static_cast<float>(layer); }
};

}  // namespace tt
