#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class StoryGame;

// What the picture-animated hero throws: its own throw animation (trigger "throw1") flies it, and
// the animation's last frame ends it (setDestroy), telling the game the throw came down.
class BunnyThrow : public Component {
public:
    static constexpr const char* kThrowTrigger = "throw1";

    // The game told when the throw comes down.
    Ref<StoryGame> game;

    void Awake() override;
    void StartThrow();
    void setDestroy();
};

}  // namespace tt
