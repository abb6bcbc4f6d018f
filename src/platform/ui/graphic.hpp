#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tt {

// Something a canvas draws over its object's RectTransform. With raycastTarget it also takes
// presses (and stops them from reaching what lies under it). Fields are public so tweens can
// bind to them.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace tt
