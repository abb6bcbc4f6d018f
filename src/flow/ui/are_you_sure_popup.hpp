#pragma once

#include "flow/ui/level_popup.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class Text;

// "Give up?" after the tray filled up: give up (the level is lost), back (the same), or the paid
// continue after all.
class AreYouSurePopup : public LevelPopup {
public:
    Ref<Button> ButtonClose;
    Ref<Button> _buttonSure;
    Ref<Button> _buttonPlayOn;
    Ref<Text> _txtShort;

    void Awake() override;
    void OnEnable() override;
    void Init(const InitParams& initParams) override;
    void HandleSafeChoice() override { OnButtonBackClick(); }

    void ButtonSureClick();
    void OnButtonBackClick();
    void OnButtonContinuePlayClick();

private:
    void GiveUp();
};

}  // namespace tt
