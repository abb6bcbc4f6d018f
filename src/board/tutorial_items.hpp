#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Tile;

struct TutorialItemList {
    std::vector<Ref<Tile>> tutorialItems;
};

// The steps of a tile lesson, on the level's board object: the tiles to take in each step.
class TutorialItems : public Component {
public:
    std::vector<TutorialItemList> tutorialSteps;
    // The current step, from 0.
    int currentCount = 0;
    std::vector<Ref<Tile>> tilesOtherThenTutorial;

    int GetTotalStep() const { return static_cast<int>(tutorialSteps.size()) - 1; }
    // The current step's tiles; nullptr once every step is done.
    TutorialItemList* CurrentStep();

    // Past the last step: every tile takes taps again and the lesson ends (recorded as done).
    // Otherwise the current step's faces are lifted above the shade and the tiles outside the
    // lesson stop taking taps.
    void ChangeItemLayer();
};

}  // namespace tt
