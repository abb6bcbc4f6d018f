#pragma once

#include "platform/object.hpp"

namespace tt {

class Button;

// The sound and music switches of the pause and settings popups: buttons carrying a ButtonToggle
// that shows its off mark while its channel is off.
struct SoundSwitches {
    Ref<Button> soundBtn;
    Ref<Button> musicBtn;

    // Presses flip the stored switches (the click plays before the change).
    void Wire();
    void ShowMarks() const;
};

}  // namespace tt
