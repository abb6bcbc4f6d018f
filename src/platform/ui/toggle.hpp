#pragma once

#include "platform/event.hpp"
#include "platform/object.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"

namespace tt {

// An on/off switch flipped by a click. `graphic` (a check mark) is enabled only while on; assign
// it before the toggle's first frame or through SetIsOn.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Start() override;

protected:
    void OnClicked() override { SetIsOn(!m_isOn); }

private:
    void ShowGraphic();
    bool m_isOn = false;
};

}  // namespace tt
