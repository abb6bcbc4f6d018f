#pragma once

#include "platform/component.hpp"

namespace tt {

class Tile;

// A bot for `tiletrail --autoplay`: while a level is being played it taps one free tile every
// 0.6 s, the way a press on the tile would. It looks a few takes ahead over what a player can see
// (which tiles lie over which, the faces on show, the tray) and picks the take that keeps the tray
// emptiest, preferring faces already waiting in the tray. A mystery or magic tile counts as a face
// that matches nothing.
class AutoplayBot : public Component {
public:
    static constexpr float kTapInterval = 0.6f;
    static constexpr int kLookAhead = 4;

    int taps = 0;

    void Start() override;
    void TapOne();

    // The tile the bot would tap now, or nullptr when none can be tapped.
    static Tile* Choose();
};

}  // namespace tt
