#pragma once

#include <cmath>

#include "platform/world.hpp"

namespace tt::test {

// A headless world stepped at a fixed 60 frames a second.
class TestWorld : public World {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step(kStep);
    }
    // Steps whole frames until `seconds` of real time have passed (rounded to the nearest frame).
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
};

}  // namespace tt::test
