#pragma once

#include <array>

#include "platform/math.hpp"

namespace tt {

// Board geometry of a tile at board scale 1. The size follows from the tray: a tile there is shown at
// scale 1.7 in slots 1.34 apart, so a tile is a little under 1.34 / 1.7 wide. Level files carry the radii and probe points per tile;
// these are the values our level tools write and the loader falls back to.
//
// A tile shows kTileWidth x kTileHeight. Tiles of one layer sit on a grid of whole tile steps, so
// neighbours touch edge to edge; upper layers are offset by half steps and lie kLayerDepth nearer
// the viewer per layer.
//
// The tap collider is kColliderMargin larger than the picture on every side, so that the colliders
// of row and column neighbours overlap: that overlap is how a taken tile finds the bubble and empty
// tiles beside it (a diagonal neighbour overlaps too, and the row/column filter drops it).
//
// The probe circles: four small ones inside the corners and one at the centre. They stay clear of
// the margin of a tile that only touches this one (same layer or not), and any upper tile whose
// picture overlaps this one's by 0.02 or more in both directions reaches one of them, at board
// scale 1 and at the level's 1.45 alike. Small circles close to the corners matter for an upper
// tile that overlaps only a corner: the diagonal gap between a circle and the box corner grows
// with the radius.
struct TileGeometry {
    static constexpr float kTileWidth = 0.76f;
    static constexpr float kTileHeight = 0.855f;
    static constexpr float kColliderMargin = 0.03f;
    static constexpr float kColliderWidth = kTileWidth + 2 * kColliderMargin;
    static constexpr float kColliderHeight = kTileHeight + 2 * kColliderMargin;
    static constexpr float kLayerDepth = 0.1f;
    static constexpr float kBigRadius = 0.06f;
    static constexpr float kSmallRadius = 0.012f;
    static constexpr float kProbeX = kTileWidth / 2 - kColliderMargin - kSmallRadius - 0.006f;   // 0.332
    static constexpr float kProbeY = kTileHeight / 2 - kColliderMargin - kSmallRadius - 0.006f;  // 0.3795
    static constexpr std::array<Vec2, 4> kProbePoints = {
        Vec2{-kProbeX, kProbeY}, Vec2{kProbeX, kProbeY}, Vec2{kProbeX, -kProbeY}, Vec2{-kProbeX, -kProbeY}};

    // Local z of a layer (layer 0 is the bottom one).
    static constexpr float LayerZ(int layer) { return -kLayerDepth * static_cast<float>(layer); }
};

}  // namespace tt
