#include "flow/ui/sound_switches.hpp"

#include "flow/sound_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"

namespace tt {
namespace {

void ShowMark(const Ref<Button>& button, bool off) {
    if (!button) return;
    if (Transform* mark = button->transform().Find("Off"))
        mark->gameObject().SetActive(off);
    else
        Log::Error("sound switch '", button->gameObject().name, "' has no 'Off' mark");
}

void ClickSound() {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
}

}  // namespace

void SoundSwitches::Wire() {
    Ref<Button> sound = soundBtn, music = musicBtn;
    if (sound)
        sound->onClick.AddListener([sound, music] {
            ClickSound();
            SoundController::SetIsSoundOn(!SoundController::IsSoundOn());
            SoundSwitches{sound, music}.ShowMarks();
        });
    if (music)
        music->onClick.AddListener([sound, music] {
            ClickSound();
            SoundController::SetIsMusicOn(!SoundController::IsMusicOn());
            SoundSwitches{sound, music}.ShowMarks();
        });
}

void SoundSwitches::ShowMarks() const {
    ShowMark(soundBtn, !SoundController::IsSoundOn());
    ShowMark(musicBtn, !SoundController::IsMusicOn());
}

}  // namespace tt
