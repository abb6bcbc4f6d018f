#pragma once

#include "platform/component.hpp"

namespace tt {

class Collider2D;

// On the tile root beside Tile: collects the raw contacts with bubble and empty tiles into the
// tile's nearestObjs_1, which Tile::nearestTileFind filters into its neighbour list.
class TileTrigger : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace tt
