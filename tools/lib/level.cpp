/*
 * Rewrites the labels of a level's face distribution from list position or kind, so they go stale
 * once entries change; clearing the record leaves levelNumber as it was.
 */
#include "lib/level.hpp"

namespace tt {

void Level::RenameLabels() {
    for (std::size_t k = 0; k < totalLayers.size(); ++k) totalLayers[k].name = "Layer " + std::to_string(k + 1);
    for (std::size_t k = 0; k < TotalUniqueTile.size(); ++k) TotalUniqueTile[k].name = "Tile " + std::to_string(k + 1);
    for (VariationTileData& variation : VariationTileDatas) variation.name = std::string(ToString(variation.tileType));
}

void Level::ResetData() {
    totalTiles = 0;
    totalLayers.clear();
    TotalUniqueTile.clear();
    VariationTileDatas.clear();
}

}  // namespace tt
