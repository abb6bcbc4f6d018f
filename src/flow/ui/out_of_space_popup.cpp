/*
 * Sells a continue for coins when the tray is full, or hands over to the give-up question. The
 * payment is a static function working on the popup passed in, so another popup can offer the same
 * deal. It reports its outcome, and the caller shows the shortage line only for TooFewCoins.
 */
#include "flow/ui/out_of_space_popup.hpp"

#include <string>

#include "flow/board_control.hpp"
#include "flow/mini_game.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "services/analytics_events.hpp"

namespace tt {

void OutOfSpacePopup::Awake() {
    blocksBoard = true;
    OnClick(_playUsingCoin, *this, &OutOfSpacePopup::OnButtonContinuePlayClick);
    OnClick(ButtonClose, *this, &OutOfSpacePopup::OnButtonBackClick);
}

void OutOfSpacePopup::OnEnable() {
    LevelPopup::OnEnable();
    // A cached popup comes back with its old state, so the last shortage message is hidden on each
    // show.
    if (_txtShort) _txtShort->gameObject().SetActive(false);
}

void OutOfSpacePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    PlayResultEntrance();
}

void OutOfSpacePopup::OnButtonContinuePlayClick() {
    // Only CanAct is asked here, because ContinueForCoins takes Act itself and would return
    // NotOpen if it were already used.
    if (!CanAct()) return;
    Click();
    if (ContinueForCoins(*this) == PayResult::TooFewCoins) ShowShort(_txtShort);
}

void OutOfSpacePopup::OnButtonBackClick() {
    if (!Act()) return;
    CloseClick();
    CanvasManager::PopAllLayer(eUILayer::Menu);
    // Pushed after the Menu layer is emptied, so that the emptying can't close the question as
    // well.
    CanvasManager::Push(GlobalInfo::UIAreYouSurePopup);
}

OutOfSpacePopup::PayResult OutOfSpacePopup::ContinueForCoins(LevelPopup& popup) {
    GameData* data = GameData::Instance();
    if (!data || !popup.CanAct()) return PayResult::NotOpen;
    // A balance of exactly 250 is enough and leaves 0; with 180 the shop is tried and nothing is
    // spent.
    if (data->Coin() < kContinuePrice) {
        // The popup stays, so the player is never left with nothing on screen.
        return CanvasManager::Push(GlobalInfo::UIInGameShopPopup) ? PayResult::ShopOpened : PayResult::TooFewCoins;
    }
    // Act is taken only once the coins suffice, so a trip to the shop leaves the offer usable, and
    // before the charge, so a double press can't pay twice.
    if (!popup.Act()) return PayResult::NotOpen;
    if (auto* analytics = AnalyticsEvents::instance.Get()) analytics->PlayOn(data->CurLevelView());
    Play(&SoundController::coinCredit);
    CanvasManager::PopAllLayer(eUILayer::Menu);
    data->SetCoin(data->Coin() - kContinuePrice);
    if (auto* lm = LevelManager::Instance.Get()) lm->SetGameStatus(GameState::Playing);
    if (SoundController::I) SoundController::I->PlayBackgroundMusic(SoundController::I->gamePlay);
    if (auto* board = BoardControl::instance.Get()) board->ContinueAfterOutOfSpace();
    // A story level frozen by the full tray takes up its mini-game again.
    mini_games::ResumeAfterOutOfSpace();
    return PayResult::Continued;
}

void OutOfSpacePopup::ShowShort(const Ref<Text>& line) {
    if (!line) return;
    const auto* data = GameData::Instance();
    const int coins = data ? data->Coin() : 0;
    // With 180 coins the line asks for 70 more.
    line->text = "You need " + std::to_string(kContinuePrice - coins) + " more coins";
    line->gameObject().SetActive(true);
}

}  // namespace tt
