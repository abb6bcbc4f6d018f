/*
 * Connects two toggle buttons to the sound and music settings kept by SoundController. Wire adds
 * the press listeners, and ShowMarks sets each toggle from the stored setting, so the marks follow
 * the setting instead of being flipped on their own.
 */
#include "flow/ui/sound_switches.hpp"

#include "flow/button_toggle.hpp"
#include "flow/sound_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/ui/button.hpp"

namespace tt {
namespace {

// Null means either no button, which passes silently, or a button without a ButtonToggle, which is
// logged. The callers skip that switch in both cases.
ButtonToggle* ToggleOf(const Ref<Button>& button) {
    if (!button) return nullptr;
    ButtonToggle* toggle = button->gameObject().GetComponent<ButtonToggle>();
    if (!toggle) Log::Error("sound switch '", button->gameObject().name, "' has no toggle to show its state");
    return toggle;
}

void ClickSound() {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
}

}  // namespace

void SoundSwitches::Wire() {
    // The lambdas copy these two Refs and build a temporary SoundSwitches from them instead of
    // capturing this, so they do not depend on the lifetime of the struct that wired them.
    Ref<Button> sound = soundBtn, music = musicBtn;
    if (ButtonToggle* toggle = ToggleOf(sound))
        toggle->OnClick.AddListener([sound, music] {
            ClickSound();
            SoundController::SetIsSoundOn(!SoundController::IsSoundOn());
            SoundSwitches{sound, music}.ShowMarks();
        });
    if (ButtonToggle* toggle = ToggleOf(music))
        toggle->OnClick.AddListener([sound, music] {
            ClickSound();
            SoundController::SetIsMusicOn(!SoundController::IsMusicOn());
            SoundSwitches{sound, music}.ShowMarks();
        });
}

void SoundSwitches::ShowMarks() const {
    if (ButtonToggle* toggle = ToggleOf(soundBtn)) toggle->SetState(SoundController::IsSoundOn());
    if (ButtonToggle* toggle = ToggleOf(musicBtn)) toggle->SetState(SoundController::IsMusicOn());
}

}  // namespace tt
