#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;

// Makes buttons answer the pointer: the button under it grows a little, and shrinks while it is
// being pressed. One in the scene serves every canvas.
class PointerFeedback : public Component {
public:
    void LateUpdate() override;
    void OnDisable() override { Release(); }

private:
    void Release();
    Ref<Button> m_button;
    bool m_pressedHere = false;
};

}  // namespace tt
