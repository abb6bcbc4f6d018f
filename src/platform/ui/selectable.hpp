#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/ui/graphic.hpp"

namespace tt {

// Base of the UI elements a press and release acts on (Button, Toggle). A press on any graphic of
// its subtree that takes presses counts as a press on it, unless a nearer selectable lies in
// between. While not interactable (its own flag, or a CanvasGroup above without interactable) its
// target graphic is drawn tinted grey and presses pass through it to what lies underneath.
class Selectable : public Component {
public:
    static constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 1};

    bool interactable = true;
    // The graphic that greys out; empty: the graphic on this object.
    Ref<Graphic> targetGraphic;

    Graphic* tintedGraphic() const;
    bool IsInteractable() const;

    // A completed press and release; ignored while inactive, disabled or not interactable.
    void OnPointerClick();

protected:
    virtual void OnClicked() = 0;
};

}  // namespace tt
