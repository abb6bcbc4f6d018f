/*
 * Passes button clicks on through OnClick and shows an on or off look. A click alone does not
 * change the look; that takes a call to SetState.
 */
#include "flow/button_toggle.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tt {
namespace {
constexpr Color kOffTint{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void ButtonToggle::Awake() {
    if (!_img) _img = gameObject().GetComponent<Image>();
    Button* button = gameObject().GetComponent<Button>();
    if (!button) button = &gameObject().AddComponent<Button>();
    // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
    Ref<ButtonToggle> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick.Invoke();
    });
}

void ButtonToggle::SetState(bool isOn) {
    const char* word = isOn ? "ON" : "OFF";
    const Color tint = isOn ? Color::White() : kOffTint;
    // The first flag set wins: with IsUseTextState on, the icon and colour flags are ignored.
    if (IsUseTextState) {
        if (textState) textState->text = word;
    } else if (IsUseOffIcon) {
        if (OffIcon) OffIcon->SetActive(!isOn);
    } else if (IsUseTextAndColor) {
        if (textState) textState->text = word;
        if (_img) _img->color = tint;
    } else if (!IsColorIcon) {
        if (_img) _img->sprite = isOn ? spriteOn : spriteOff;
    } else if (_img) {
        _img->color = tint;
    }
}

}  // namespace tt
