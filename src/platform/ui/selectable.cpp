/*
 * Decides whether a press may act on a control: a click reaches OnClicked only while the component
 * is active and every enabled CanvasGroup above is interactable.
 */
#include "platform/ui/selectable.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace tt {

Graphic* Selectable::tintedGraphic() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at this object, so a CanvasGroup beside the control counts too.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable)
            return false;
    return true;
}

void Selectable::OnPointerClick() {
    if (isActiveAndEnabled() && IsInteractable()) OnClicked();
}

}  // namespace tt
