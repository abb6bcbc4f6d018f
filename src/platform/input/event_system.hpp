#pragma once

namespace tt {

// Questions about UI input for game code, on the current world.
class EventSystem {
public:
    // Whether the pointer is over a UI graphic that takes presses, i.e. a press there would not
    // reach the world.
    static bool IsPointerOverGameObject();
};

}  // namespace tt
