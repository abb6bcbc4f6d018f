#pragma once

#include <string>
#include <vector>

#include "board/level_file.hpp"
#include "board/tile_geometry.hpp"

namespace tt::test {

// A tile as our level tools write it, placed in whole tile steps (column, row) on layer `layer`
// (1 is the bottom); an upper layer's tile at (c + 0.5, r + 0.5) half-covers four below.
inline TileRecord BoardTile(std::string name, float column, float row, int layer, int face,
                            TileType type = TileType::normal) {
    TileRecord tile;
    tile.name = std::move(name);
    tile.localPosition = {column * TileGeometry::kTileWidth, row * TileGeometry::kTileHeight,
                          TileGeometry::LayerZ(layer - 1)};
    tile.layerNo = layer;
    tile.tileType = type;
    tile.tileName = TileNameFromNumber(face);
    tile.overlap_small.assign(TileGeometry::kProbePoints.begin(), TileGeometry::kProbePoints.end());
    tile.small_radius = TileGeometry::kSmallRadius;
    tile.big_radius = TileGeometry::kBigRadius;
    return tile;
}

inline LevelFile Board(std::vector<TileRecord> tiles) {
    LevelFile level;
    level.tiles = std::move(tiles);
    return level;
}

// `count` free tiles in one row of the bottom layer, faces in the given order.
inline LevelFile Row(const std::vector<int>& faces, TileType type = TileType::normal) {
    std::vector<TileRecord> tiles;
    for (std::size_t i = 0; i < faces.size(); ++i)
        tiles.push_back(BoardTile("t" + std::to_string(i + 1), static_cast<float>(i), 0, 1, faces[i], type));
    return Board(std::move(tiles));
}

}  // namespace tt::test
