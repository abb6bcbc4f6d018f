/*
 * Wires the story page's buttons to the picture viewer and follows it: taps go to ScreenClick, and
 * the viewer's OnPictureShown leads back to ShowPage, which switches the figures and arrows. Awake
 * connects this once, and Init rewinds to the first picture at each opening.
 */
#include "progression/menu/game_story.hpp"

#include "flow/game_data.hpp"
#include "flow/sound_controller.hpp"
#include "flow/temp_tap_to_skip.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "progression/menu/menu_reference.hpp"

namespace tt {

void GameStory::Awake() {
    Instance = this;
    OnClick(playButton, *this, &GameStory::PlayBtnClick);
    if (closeButton) closeButton->onClick.AddListener([this] {
        if (Act()) Pop();
    });
    if (!pictures) return;
    // The handlers hold their own reference and test it, since the viewer may be gone when a
    // button is pressed. ScreenClick takes 1 for forward and 0 for back.
    Ref<TempTapToSkip> skip = pictures;
    if (pictureButton) pictureButton->onClick.AddListener([skip] { if (skip) skip->ScreenClick(1); });
    if (nextButton) nextButton->onClick.AddListener([skip] { if (skip) skip->ScreenClick(1); });
    if (backButton) backButton->onClick.AddListener([skip] { if (skip) skip->ScreenClick(0); });
    Listen(*pictures, pictures->OnPictureShown, [this](int number) { ShowPage(number); });
}

void GameStory::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    const auto* data = GameData::Instance();
    // Shown at a MaxLevelPlayed of 0 or 1 and hidden from 2 on; without game data it is shown.
    if (playButton) playButton->gameObject().SetActive(!data || data->MaxLevelPlayed() <= 1);
    if (pictures) pictures->ShowFirst();
}

void GameStory::HandleSafeChoice() {
    // Picture numbers start at 0, so from picture 2 it takes two steps back before a third press
    // closes the page.
    if (pictures && pictures->currentBgNumber > 0)
        pictures->ScreenClick(0);
    else if (Act())
        CanvasManager::PopSelf(*this, false);
}

void GameStory::ShowPage(int number) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == number);
    if (backButton) backButton->gameObject().SetActive(number > 0);
    if (nextButton && pictures) nextButton->gameObject().SetActive(!pictures->IsLast());
}

void GameStory::PlayBtnClick() {
    if (!Act()) return;
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    CanvasManager::PopSelf(*this, false);
    // Closes the main menu under the page too, as every level start does.
    MenuReference::StartLevel(1);
}

}  // namespace tt
