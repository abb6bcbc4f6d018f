/*
 * Scales the button under the pointer, one at a time, by casting a ray through the UI in each
 * LateUpdate. m_button remembers which button is enlarged, so that Release can reset it when the
 * pointer moves on or the component is disabled.
 */
#include "content/pointer_feedback.hpp"

#include "content/theme.hpp"
#include "platform/input/input.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"

namespace tt {

void PointerFeedback::LateUpdate() {
    Input& input = world().GetSystem<Input>();
    Button* hovered = nullptr;
    if (input.hasPointer()) {
        const UiSystem::Hit hit = world().GetSystem<UiSystem>().Raycast(input.pointerWindowPixel());
        hovered = dynamic_cast<Button*>(hit.selectable);
        // A button that can't be pressed counts as no button, so it doesn't grow.
        if (hovered && !hovered->IsInteractable()) hovered = nullptr;
    }
    if (m_button.Get() != hovered) {
        Release();
        m_button = hovered;
        m_pressedHere = false;
    }
    if (!m_button) return;
    // Set only if the press begins on this button; dragging a held press onto it leaves it at the
    // hover scale.
    if (Input::GetMouseButtonDown(0)) m_pressedHere = true;
    if (!Input::GetMouseButton(0)) m_pressedHere = false;
    m_button->transform().SetLocalScale(Vec3::One() * (m_pressedHere ? theme::kPressScale : theme::kHoverScale));
}

void PointerFeedback::Release() {
    // Resets to scale 1, not to a remembered scale, so a button with another scale of its own
    // would lose it.
    if (m_button) m_button->transform().SetLocalScale(Vec3::One());
    m_button = nullptr;
}

}  // namespace tt
