#pragma once

#include "platform/component.hpp"
#include "platform/gradient.hpp"

namespace tt {

// Colours the image on its object from a gradient: when it starts, the image takes the colour at
// the gradient's end.
class GredientEffect : public Component {
public:
    Gradient myGre;

    void Start() override;
};

}  // namespace tt
