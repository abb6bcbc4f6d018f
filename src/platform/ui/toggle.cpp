/*
 * Keeps the check mark in step with the stored value, which is set and shown before listeners hear
 * of it.
 */
#include "platform/ui/toggle.hpp"

namespace tt {

void Toggle::SetIsOn(bool value) {
    if (value == m_isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    m_isOn = value;
    ShowGraphic();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(m_isOn);
}

}  // namespace tt
