#pragma once

#include "platform/component.hpp"

namespace tt {

// A development aid, placed only when the game is started with --test-mode: the first such start
// on a data folder adds a million coins, once.
class TestMode : public Component {
public:
    static constexpr int kCoins = 1000000;
    void Start() override;
};

}  // namespace tt
