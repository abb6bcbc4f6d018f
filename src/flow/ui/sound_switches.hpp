#pragma once

#include "platform/object.hpp"

namespace tt {

class Button;

// The sound and music switches of the pause and settings popups. Each switch has a child named
// "Off", its mark shown while that channel is off; it is found by name because it is drawn last,
// over the switch's picture.
struct SoundSwitches {
    Ref<Button> soundBtn;
    Ref<Button> musicBtn;

    // Presses flip the stored switches (the click plays before the change).
    void Wire();
    void ShowMarks() const;
};

}  // namespace tt
