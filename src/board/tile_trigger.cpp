/*
 * Keeps a tile's raw contact list in step with physics: entering bubble or empty tiles are added
 * once, leaving objects are dropped.
 */
#include "board/tile_trigger.hpp"

#include <algorithm>

#include "board/tile.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"

namespace tt {

void TileTrigger::OnTriggerEnter2D(Collider2D& other) {
    Tile* self = GetComponent<Tile>();
    const Tile* tile = other.GetComponent<Tile>();
    if (!self || !tile || (tile->tileType != TileType::bubble && tile->tileType != TileType::empty)) return;
    Ref<GameObject> contact(other.gameObject());
    auto& list = self->nearestObjs_1;
    if (std::find(list.begin(), list.end(), contact) == list.end()) list.push_back(contact);
}

void TileTrigger::OnTriggerExit2D(Collider2D& other) {
    Tile* self = GetComponent<Tile>();
    if (!self) return;
    Ref<GameObject> contact(other.gameObject());
    auto& list = self->nearestObjs_1;
    // The type is not checked here, so a neighbour that turned normal after it entered is still
    // removed.
    list.erase(std::remove(list.begin(), list.end(), contact), list.end());
}

}  // namespace tt
