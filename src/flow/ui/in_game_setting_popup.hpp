#pragma once

#include "flow/ui/level_popup.hpp"
#include "flow/ui/sound_switches.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;

// The level's pause: the sound and music switches, resume, and quit (which asks first).
class InGameSettingPopup : public LevelPopup {
public:
    static constexpr float kQuitClickGuard = 0.1f;

    Ref<Button> _buttonQuit;
    Ref<Button> ButtonClose;
    SoundSwitches switches;

    void Awake() override;
    void OnEnable() override;
    void HandleSafeChoice() override { OnButtonCloseClick(); }

    void ButtonQuitClick();
    void OnButtonCloseClick();
};

}  // namespace tt
