#pragma once

#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class GameObject;

// The undo record of one take.
struct TileProperties {
    int MoveIndex = 0;
    // Local position in the tile container before the take.
    Vec3 Position{};
    // World rotation angles (degrees).
    Vec3 Rotation{};
    SpritePtr TileSprite;
    Ref<GameObject> tileObject;
};

}  // namespace tt
