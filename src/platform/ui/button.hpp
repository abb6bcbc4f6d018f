#pragma once

#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace tt {

// Raises onClick when pressed and released over it (a drag that scrolls a list does not click).
class Button : public Selectable {
public:
    UiEvent<> onClick;

protected:
    void OnClicked() override { onClick.Invoke(); }
};

}  // namespace tt
