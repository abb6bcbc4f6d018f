#pragma once

#include <string>
#include <vector>

#include "board/tutorial_state.hpp"
#include "platform/sprite.hpp"

namespace tt {

// One lesson's page: its text and the picture shown beside it.
struct TutorialInfoItem {
    TutorialState State = TutorialState::None;
    TutorialState NextState = TutorialState::None;
    std::string Content;
    int ArrowScale = 1;
    bool IsNextStep = false;
    SpritePtr object_sprite;

    // Copies the state, text, arrow scale and step flag (not the picture or the next state).
    void Copy(const TutorialInfoItem& other) {
        State = other.State;
        Content = other.Content;
        ArrowScale = other.ArrowScale;
        IsNextStep = other.IsNextStep;
    }
};

// The pages of every lesson, as the overlay's asset carries them.
struct TutorialInfo {
    std::vector<TutorialInfoItem> dataArray;

    // The page of a lesson; nullptr when the asset has none.
    const TutorialInfoItem* Find(TutorialState state) const {
        for (const TutorialInfoItem& item : dataArray)
            if (item.State == state) return &item;
        return nullptr;
    }
};

}  // namespace tt
