#pragma once

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;

// "Quit the game?": quit saves everything and ends the program; close goes back.
class GlobalGameQuitPopup : public LevelPopup {
public:
    Ref<Button> ButtonClose;
    Ref<Button> buttonQuit;

    void Awake() override;
    void OnEnable() override;
    void HandleSafeChoice() override { OnButtonCloseClick(); }

    void ButtonQuitClick();
    void OnButtonCloseClick();
};

// Turns the window's close button into the question above, once: while the popup is up a second
// close does nothing more. When the popup cannot open the program quits as it would without it.
class GameQuitRequest : public Component {
public:
    bool OnQuitRequestedByUser() override;
};

}  // namespace tt
