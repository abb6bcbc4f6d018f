#pragma once

#include "flow/sound_controller.hpp"
#include "flow/ui/base_ui_menu.hpp"

namespace tt {

// The base of the level's popups: the board's taps blocked while shown for the popups that
// interrupt a level, and their sounds. The double-press guard and the entrances are every
// screen's (BaseUIMenu).
class LevelPopup : public BaseUIMenu {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    // While shown, no tile of the board takes a tap.
    bool blocksBoard = false;

    static void Click();
    static void CloseClick();
    static void Play(SoundInfo SoundController::*clip);
};

// Every tile the board lists stops (or starts again) taking taps. A tile that no longer exists is
// skipped.
void SetBoardTapsBlocked(bool blocked);

// Back to the map screen: the full screens close, the main menu opens (and with it every popup
// closes; with no main menu the popups are closed here) and the menu music plays.
void GoToMainMenu();

}  // namespace tt
