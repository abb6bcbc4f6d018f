#pragma once

#include "platform/event.hpp"
#include "platform/object.hpp"
#include "platform/ui/selectable.hpp"

namespace tt {

// Raises onClick when pressed and released over it (a drag that scrolls a list does not click).
class Button : public Selectable {
public:
    UiEvent<> onClick;

protected:
    void OnClicked() override { onClick.Invoke(); }
};

// Calls `action` on `owner` at every click of `button` (none: nothing), for as long as the owner
// lives. The button is the owner's own, so the binding lasts as long as both.
template <class Owner>
void OnClick(const Ref<Button>& button, Owner& owner, void (Owner::*action)()) {
    if (!button) return;
    Ref<Owner> self(owner);
    button->onClick.AddListener([self, action] {
        if (Owner* o = self.Get()) (o->*action)();
    });
}

}  // namespace tt
