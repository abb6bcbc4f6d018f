/*
 * Shows the lost level with the lives left, and leads on to a replay or to the map. The lives are
 * redrawn on each show and on each life change, so the replay button follows them while the popup
 * is up. Both ways out use the inherited guard, so a second press can't start a second exit.
 */
#include "flow/ui/lose_popup.hpp"

#include <string>

#include "flow/board_control.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tt {

void LosePopup::Awake() {
    blocksBoard = true;
    // The listeners hold a Ref and test it, so an event raised after the popup is gone touches
    // nothing.
    Ref<LosePopup> self(this);
    OnClick(ButtonClose, *this, &LosePopup::OnButtonBackClick);
    OnClick(_buttonReplay, *this, &LosePopup::ButtonReplayClick);
    Listen(GameData::OnLifeChanged, [self](bool) {
        if (self) self->ShowLives();
    });
    Listen(GameData::OnFullLive, [self] {
        if (self && self->_txtTime) self->_txtTime->text = "Full";
    });
}

void LosePopup::OnEnable() {
    LevelPopup::OnEnable();
    const auto* data = GameData::Instance();
    if (_txtLevel) _txtLevel->text = "Level " + std::to_string(data ? data->CurLevelIndex() : 0);
    ShowLives();
    if (auto* lm = LevelManager::Instance.Get()) lm->creditCoin = false;
}

void LosePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (lifeGroup) lifeGroup->SetActive(!initParams.empty());
    PlayResultEntrance();
}

// Without game data the count is 0, which disables replay and shows the no-lives line.
void LosePopup::ShowLives() {
    const auto* data = GameData::Instance();
    const int lives = data ? data->Life() : 0;
    if (_txtLive) _txtLive->text = std::to_string(lives);
    if (_txtTime && lives >= GameData::kMaxLife) _txtTime->text = "Full";
    if (_buttonReplay) _buttonReplay->interactable = lives > 0;
    if (_txtNoLives) _txtNoLives->gameObject().SetActive(lives <= 0);
}

void LosePopup::OnButtonBackClick() {
    if (!Act()) return;
    CloseClick();
    if (auto* gm = GameManager::instance.Get()) gm->ReloadAllData();
    if (auto* lm = LevelManager::Instance.Get()) lm->SetGameStatus(GameState::Map);
    // No PopSelf is needed here, as GoToMainMenu closes the popups.
    GoToMainMenu();
}

void LosePopup::ButtonReplayClick() {
    if (!CanAct()) return;
    Click();
    const GameData* data = GameData::Instance();
    if (!data) return;
    if (data->Life() <= 0) {
        // Only when the lives popup opens does this one make way for it.
        if (CanvasManager::Push(GlobalInfo::UILivePopup) && Act()) CanvasManager::PopSelf(*this, false);
        return;
    }
    auto* lm = LevelManager::Instance.Get();
    // Act comes after the null test, so a missing level manager doesn't use up the popup's one
    // action.
    if (!lm || !Act()) return;
    CanvasManager::PopSelf(*this, false);
    CanvasManager::PopAllLayer(eUILayer::Menu);
    if (auto* gm = GameManager::instance.Get()) gm->ReloadAllData();
    // With a current index of 5 the title reads "Level 5" and LoadLevel gets 4.
    lm->LoadLevel(data->CurLevelIndex() - 1);
    // The delayed call runs on the level manager and captures nothing, so it doesn't depend on
    // this popup, closed by then.
    lm->Invoke([] { CallOnlyForRestartLevel(); }, kRestartDelay);
}

void LosePopup::CallOnlyForRestartLevel() {
    if (auto* board = BoardControl::instance.Get()) board->PrepareRestartedBoard();
}

}  // namespace tt
