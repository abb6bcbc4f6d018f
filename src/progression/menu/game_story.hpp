#pragma once

#include <vector>

#include "flow/ui/base_ui_menu.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class TempTapToSkip;

// The story page of the very first start, over the main menu: a few pictures of how the rabbit's
// trail begins, tapped through, and a Play button that starts level 1 at once (no start popup, no
// life spent).
class GameStory : public BaseUIMenu {
public:
    static inline Ref<GameStory> Instance;

    Ref<TempTapToSkip> pictures;
    // The figures and the line of text of each picture, in picture order; one shows at a time.
    std::vector<Ref<GameObject>> pages;
    // A tap on the picture goes on, as the next arrow does.
    Ref<Button> pictureButton, nextButton, backButton, playButton;

    void Awake() override;
    // The back key steps back one picture; on the first it puts the story away, to the map.
    void HandleSafeChoice() override;

    void PlayBtnClick();

private:
    void ShowPage(int number);
};

}  // namespace tt
