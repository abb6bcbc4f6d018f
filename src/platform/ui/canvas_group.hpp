#pragma once

#include "platform/component.hpp"

namespace tt {

// Fades and locks a UI subtree. alpha multiplies the alpha of every graphic below (nested groups
// multiply). Without interactable the buttons below are greyed and, like with blocksRaycasts
// off, nothing below takes presses: they reach whatever lies underneath.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace tt
