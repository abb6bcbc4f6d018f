#include "board/tap_through.hpp"

#include "board/tile.hpp"
#include "platform/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/world.hpp"

namespace tt {

Tile* TappedTileUnder(const Tile& growing) {
    const Camera* camera = Camera::main();
    // Only a press of this frame has a place; a call from elsewhere passes nothing on.
    if (!camera || !Input::GetMouseButtonDown(0)) return nullptr;
    const Vec3 pointer = Input::MousePosition();
    const Vec3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    Tile* best = nullptr;
    // A smaller z lies over a larger one.
    for (Collider2D* collider : World::Current().GetSystem<Physics2D>().QueryPoint(at.xy())) {
        Tile* tile = collider->gameObject().GetComponent<Tile>();
        if (!tile || tile == &growing || tile->tapPending()) continue;
        if (!best || tile->transform().position().z < best->transform().position().z) best = tile;
    }
    return best;
}

}  // namespace tt
