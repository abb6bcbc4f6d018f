#pragma once

#include <algorithm>
#include <vector>

#include "platform/math.hpp"

namespace tt {

// A colour gradient: colours at positions from 0 to 1, blended linearly between them. Before the
// first key and after the last one the gradient keeps that key's colour; with no key it is white.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    // In order of time.
    std::vector<Key> keys;

    Color Evaluate(float time) const {
        if (keys.empty()) return Color::White();
        if (time <= keys.front().time) return keys.front().color;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key& before = keys[i - 1];
            const Key& after = keys[i];
            if (time <= after.time) {
                const float span = after.time - before.time;
                return span > 0 ? Lerp(before.color, after.color, (time - before.time) / span) : after.color;
            }
        }
        return keys.back().color;
    }
};

}  // namespace tt
