#pragma once

#include "platform/render_list.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/graphic.hpp"

namespace tt {

// A sprite stretched over the element's rectangle (a plain rectangle of `color` without one).
// A fill method shows only the fillAmount fraction of it, growing from fillOrigin: horizontal
// 0 = left, 1 = right; vertical 0 = bottom, 1 = top; radial360 sweeps from the top, 0 = clockwise,
// 1 = counter-clockwise. preserveAspect fits the sprite's shape inside the rectangle, centred.
class Image : public Graphic {
public:
    using FillMethod = DrawCommand::FillMethod;

    SpritePtr sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool preserveAspect = false;
};

}  // namespace tt
