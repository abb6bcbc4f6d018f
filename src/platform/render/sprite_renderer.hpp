#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"

namespace tt {

// Draws a sprite in the world, centred on the sprite's pivot at this object's position, sized by
// the sprite's world size and the transform, tinted by `color` (this renderer's own colour only;
// parents do not tint). Draw order: sorting layer, then sortingOrder, then depth (greater world z
// first), then hierarchy order. Fields are public so tweens can bind to them.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace tt
