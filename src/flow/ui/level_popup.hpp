#pragma once

#include "flow/sound_controller.hpp"
#include "flow/ui/base_ui_menu.hpp"

namespace tt {

// The base of the level's popups: one action per showing, the board's taps blocked while shown
// for the popups that interrupt a level, and the result entrance.
class LevelPopup : public BaseUIMenu {
public:
    // Re-arms the popup's one action for this showing.
    void Init(const InitParams& initParams) override;

    void OnEnable() override;
    void OnDisable() override;

    // Open and not yet acted on in this showing.
    bool CanAct() const;
    // True once per showing, and only while the popup is open: a button pressed twice, a button
    // and Escape in the same frame, or a press after the popup has closed do nothing more.
    // Nothing acts in the frame the popup opened: the presses and the Escape of that frame were
    // meant for what was on screen before it (a give-up's Sure and Escape together must not also
    // close the lose card the give-up opens).
    bool Act();

protected:
    // While shown, no tile of the board takes a tap.
    bool blocksBoard = false;

    // The out-of-space, lose, give-up and buy-booster popups' entrance: the panel (child 0)
    // springs up past its size and settles at 1.25 times it.
    void PlayResultEntrance();

    static void Click();
    static void CloseClick();
    static void Play(SoundInfo SoundController::*clip);

private:
    bool m_acted = false;
    int m_openedFrame = -1;
};

// Every tile the board lists stops (or starts again) taking taps. A tile that no longer exists is
// skipped.
void SetBoardTapsBlocked(bool blocked);

// Back to the map screen: the full screens close, the main menu opens (and with it every popup
// closes; with no main menu the popups are closed here) and the menu music plays.
void GoToMainMenu();

}  // namespace tt
