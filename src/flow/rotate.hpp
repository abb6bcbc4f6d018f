#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tt {

// Turns its object about the vertical axis at 100 degrees a second of game time.
class Rotate : public Component {
public:
    static constexpr float kDegreesPerSecond = 100;
    // The object's Euler angles as this turns them.
    Vec3 angle{};

    void Start() override;
    void Update() override;
};

}  // namespace tt
