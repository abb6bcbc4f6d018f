#pragma once

#include <vector>

#include "flow/ui/base_ui_menu.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class TempTapToSkip;

// The story page, opened from the chapter tab: a few pictures of how the rabbit's trail begins,
// tapped through, a close button, and while level 1 is still to be won a Play button that starts
// it at once (no start popup, no life spent).
class GameStory : public BaseUIMenu {
public:
    static inline Ref<GameStory> Instance;

    Ref<TempTapToSkip> pictures;
    // The figures and the line of text of each picture, in picture order; one shows at a time.
    std::vector<Ref<GameObject>> pages;
    // A tap on the picture goes on, as the next arrow does.
    Ref<Button> pictureButton, nextButton, backButton, playButton, closeButton;

    void Awake() override;
    // Starts from the first picture; Play shows while level 1 is not won.
    void Init(const InitParams& initParams) override;
    // The back key steps back one picture; on the first it puts the story away, to the map.
    void HandleSafeChoice() override;

    void PlayBtnClick();

private:
    void ShowPage(int number);
};

}  // namespace tt
