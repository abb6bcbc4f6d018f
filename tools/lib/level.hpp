#pragma once

#include <string>
#include <vector>

#include "common/tile_types.hpp"

namespace tt {

// The authoring record of one board's face distribution: how many tiles of each face and of each
// special kind go on which layer. Field applies it to a board's tiles.

struct TotalLayer {
    std::string name;
    int NumberOfTiles = 0;
};

// Tiles of one face or kind on one layer.
struct LayerDetail {
    std::string layer;  // the layer number (a tile's layerNo) in decimal
    int tileCount = 0;
};

struct NormalTileData {
    std::string name;
    int tileCount = 0;  // all layers together
    TileName tileName = TileNameFromNumber(1);
    std::vector<LayerDetail> LayerDetails;
};

struct VariationTileData {
    std::string name;
    TileType tileType = TileType::normal;
    int tileCount = 0;  // all layers together
    std::vector<LayerDetail> LayerDetails;
};

struct Level {
    int levelNumber = 0;
    int totalTiles = 0;
    std::vector<TotalLayer> totalLayers;
    std::vector<NormalTileData> TotalUniqueTile;
    std::vector<VariationTileData> VariationTileDatas;

    // Sets the labels anew after an edit: "Layer k", "Tile k" (k from 1), and each special kind's
    // entry after its kind ("gold").
    void RenameLabels();
    // totalTiles 0 and the three lists empty.
    void ResetData();
};

}  // namespace tt
