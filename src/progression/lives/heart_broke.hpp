#pragma once

#include <functional>

#include "platform/component.hpp"
#include "platform/sprite.hpp"

namespace tt {

// The heart of the in-game quit popup, which breaks when the player gives the level up. Its break
// animation ends with the event "Quit": the popup's quit action runs, and the heart is made whole
// again for the next showing.
class heartBroke : public Component {
public:
    // The whole heart.
    SpritePtr heartStart;
    // What quitting the level does; set by the popup that shows the heart.
    std::function<void()> quitAction;

    void Awake() override;
    void Quit();
};

}  // namespace tt
