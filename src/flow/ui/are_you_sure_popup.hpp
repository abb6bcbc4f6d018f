#pragma once

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class Text;

// "Give up?" after the tray filled up: give up (the level is lost), back (the same), or the paid
// continue after all. The back key does not confirm: it returns to the out-of-space card.
class AreYouSurePopup : public LevelPopup {
public:
    Ref<Button> ButtonClose;
    Ref<Button> _buttonSure;
    Ref<Button> _buttonPlayOn;
    Ref<Text> _txtShort;

    void Awake() override;
    void OnEnable() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { BackToOutOfSpace(); }

    void ButtonSureClick();
    void OnButtonBackClick();
    void OnButtonContinuePlayClick();
    void BackToOutOfSpace();

private:
    void GiveUp();
};

}  // namespace tt
