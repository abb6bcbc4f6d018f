#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class GameConfig : public Component {
public:
    static inline Ref<GameConfig> Instance;
    // The most lives a player can hold; the saved record clamps to the same number.
    static constexpr int MaxLife = 5;

    void Awake() override { Instance = this; }
};

}  // namespace tt
