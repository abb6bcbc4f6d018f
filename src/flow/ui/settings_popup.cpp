/*
 * Wires the settings popup's buttons and its sound and music switches. Awake attaches the
 * listeners, and each OnEnable plays the entrance and redraws the switch marks, since the stored
 * settings may have been changed from another popup meanwhile.
 */
#include "flow/ui/settings_popup.hpp"

#include "flow/ui/canvas_manager.hpp"
#include "platform/ui/button.hpp"

namespace tt {

void SettingsPopup::Awake() {
    switches.Wire();
    OnClick(ButtonClose, *this, &SettingsPopup::ButtonCloseClick);
    // Privacy and contact only answer with a click.
    for (const Ref<Button>& button : {buttonPrivacy, buttonContactUs})
        if (button) button->onClick.AddListener([] { Click(); });
}

void SettingsPopup::OnEnable() {
    LevelPopup::OnEnable();
    PlayStandardEntrance();
    switches.ShowMarks();
}

void SettingsPopup::ButtonCloseClick() {
    if (!Act()) return;
    CloseClick();
    CanvasManager::PopSelf(*this, false);
}

}  // namespace tt
