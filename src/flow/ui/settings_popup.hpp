#pragma once

#include "flow/ui/level_popup.hpp"
#include "flow/ui/sound_switches.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;

// The map's settings: the sound and music switches, privacy and contact.
class SettingsPopup : public LevelPopup {
public:
    Ref<Button> ButtonClose;
    Ref<Button> buttonPrivacy;
    Ref<Button> buttonContactUs;
    SoundSwitches switches;

    void Awake() override;
    void OnEnable() override;
    void HandleSafeChoice() override { ButtonCloseClick(); }

    void ButtonCloseClick();
};

}  // namespace tt
