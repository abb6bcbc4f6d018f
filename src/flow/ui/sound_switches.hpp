#pragma once

#include "platform/object.hpp"

namespace tt {

class Button;

// The sound and music switches of the pause and settings popups. Child 0 of each switch is its
// "off" mark, shown while that channel is off.
struct SoundSwitches {
    Ref<Button> soundBtn;
    Ref<Button> musicBtn;

    // Presses flip the stored switches (the click plays before the change).
    void Wire();
    void ShowMarks() const;
};

}  // namespace tt
