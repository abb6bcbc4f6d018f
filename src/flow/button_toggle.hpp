#pragma once

#include "platform/component.hpp"
#include "platform/event.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class GameObject;
class Image;
class Text;

// An on/off switch on a button. How it shows its state is chosen per switch, the first mode that
// is set winning: "ON"/"OFF" in a text; an off mark shown while off; the text and a white/gray
// tint; a white/gray tint; or else an on and an off picture.
class ButtonToggle : public Component {
public:
    Ref<GameObject> OffIcon;
    // Every press.
    UiEvent<> OnClick;
    Ref<Text> textState;
    Ref<Image> _img;
    SpritePtr spriteOn, spriteOff;
    bool IsUseTextState = false;
    bool IsUseTextAndColor = false;
    bool IsUseOffIcon = false;
    bool IsColorIcon = false;

    // Takes the object's own image when none is set, and a button when it has none.
    void Awake() override;
    void SetState(bool isOn);
};

}  // namespace tt
