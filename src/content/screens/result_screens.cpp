// The popups that end or interrupt a level: win, out of space, give up, lose, and the coin burst.
#include <string>

#include "content/screens/level_screens.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/are_you_sure_popup.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "flow/ui/lose_popup.hpp"
#include "flow/ui/out_of_space_popup.hpp"
#include "flow/ui/reward_effect_popup.hpp"
#include "flow/ui/win_popup.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "progression/menu/main_menu.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

// The map pays a first win as a pile of this many coin pictures.
constexpr int kCoinPilePictures = MainMenu::kCoinPilePictures;
// The price on the continue buttons.
const std::string kContinuePrice = std::to_string(OutOfSpacePopup::kContinuePrice);

// The popup component is added while the root is still inactive, and every field is handed over
// before End() shows it. A field set after End() would still be null when the component wakes.
GameObject& BuildWin(Transform* parent) {
    Dialog d("WinPopup", parent, theme::CardSize::Wide, "Level 1", true);
    auto& popup = d.root.AddComponent<WinPopup>();
    // The layer goes with the `true` given to the Dialog: a popup moved to the Popup layer should
    // drop its own shade, or it would be darkened twice.
    popup.UILayer = eUILayer::Menu;
    popup._txtLevel = d.title;
    popup.ButtonClose = &d.CloseButton();
    d.Line("Cleared", "Level complete!", TextRole::Heading, theme::kInk, true);
    // The stars are made with the free Icon(), which only creates them on the card; d.Icon() would
    // give each star a row of its own. The middle one is 180 against 150 for its neighbours.
    StackRow stars = StackRow::WithPitch(190);
    for (int i = 0; i < 3; ++i)
        stars.Add(RectOf(Icon(("Star" + std::to_string(i + 1)).c_str(), d.card, "⭐", i == 1 ? 180 : 150).gameObject()),
                  i == 1 ? 15 : 0);
    d.Add(stars);

    // A first completion: the coins it pays, a plain continue and three times as much after an advert.
    RectTransform& reward = d.Inset("Reward", {620, 130});
    // The number is worked out from the pile the map pays, so changing either constant changes the
    // label too.
    CoinAmount(reward, "+" + std::to_string(WinPopup::kCoinsPerPicture * kCoinPilePictures), 90);
    popup.rewardObject = &reward.gameObject();
    // Won before: the claimed mark instead.
    RectTransform& claimed = Inset("Claimed", d.card, {620, 130});
    // This row lies inside the inset and is not one of the dialog's rows, so it is placed here, at
    // the inset's middle.
    StackRow::WithGap(theme::kGap)
        .Add(RectOf(Icon("Tick", claimed, "✅", 80).gameObject()))
        .Add(RectOf(Label("Mark", claimed, "Reward claimed", TextRole::Body, {420, 110}, theme::kInkSoft, true)
                        .gameObject()))
        .Place(0);
    // Instead() shares the slot of the last row added, so this must come before the video button
    // is added; after it, the mark would cover that button.
    d.Instead(claimed);
    popup.claimedObject = &claimed.gameObject();
    // The text face has no emoji: the clapper is a picture beside the words.
    popup._buttonVideo = &d.Action("Video", "Watch: x3", true, {560, 124});
    // The button is 560 wide, so its left edge is at -280 and the clapper's centre is 90 units
    // inside it.
    AddIcon("Clapper", popup._buttonVideo->transform(), {0.5f, 0.5f}, {-190, 4}, theme::kIconSmall, "🎬");
    popup._buttonContinue = &d.Action("Continue", "Continue");
    // Made with HouseButton() because d.Action() would add a row; it shares the slot of the
    // Continue button above.
    popup.continueBtn = &HouseButton("ContinueClaimed", d.card, "Continue");
    d.Instead(RectOf(popup.continueBtn->gameObject()));
    return d.End();
}

GameObject& BuildOutOfSpace(Transform* parent) {
    // The result entrance settles at 1.25 times the card's size.
    Dialog d("OutOfSpacePopup", parent, theme::CardSize::Narrow, "Out of space", true);
    auto& popup = d.root.AddComponent<OutOfSpacePopup>();
    popup.UILayer = eUILayer::Menu;
    popup.ButtonClose = &d.CloseButton();
    d.Icon("Tray", "🧺", theme::kIconMedium);
    d.Line("Offer", "Put three tiles back and go on?", TextRole::Line);
    // The label is left empty because the coin and price are drawn in its place.
    Button& buy = d.Action("PlayOn", "", false, {460, 130});
    CoinAmount(buy.transform(), kContinuePrice, 80, theme::kInk);
    popup._playUsingCoin = &buy;
    // The card's height is settled in End(), so this line takes its row now, though it has no text
    // yet.
    popup._txtShort = &d.Line("Short", "", TextRole::Note, theme::kWarning, true);
    return d.End();
}

GameObject& BuildAreYouSure(Transform* parent) {
    Dialog d("AreYouSurePopup", parent, theme::CardSize::Narrow, "Give up?", true);
    auto& popup = d.root.AddComponent<AreYouSurePopup>();
    popup.UILayer = eUILayer::Menu;
    popup.ButtonClose = &d.CloseButton();
    d.Icon("Heart", "💔", 130);
    d.Line("Warning", "You will lose this level.", TextRole::Line);
    Button& playOn = d.Action("PlayOn", "", true);
    // The same price text as on the out of space popup, so a change to
    // OutOfSpacePopup::kContinuePrice shows on both.
    CoinAmount(playOn.transform(), kContinuePrice, theme::kIconSmall);
    popup._buttonPlayOn = &playOn;
    popup._buttonSure = &d.Action("Sure", "Give up");
    popup._txtShort = &d.Line("Short", "", TextRole::Note, theme::kWarning, true);
    return d.End();
}

GameObject& BuildLose(Transform* parent) {
    Dialog d("LosePopup", parent, theme::CardSize::Narrow, "Level 1", true);
    auto& popup = d.root.AddComponent<LosePopup>();
    popup.UILayer = eUILayer::Menu;
    popup._txtLevel = d.title;
    popup.ButtonClose = &d.CloseButton();
    d.Line("Failed", "Level failed", TextRole::Number, theme::kInk, true);
    d.Icon("Sad", "😿", 140);
    // The row inside needs 70 + 100 + 220 and two gaps of 10, which is 410 of the inset's 440.
    // Widening one of its parts means widening the inset.
    RectTransform& lives = d.Inset("LifeGroup", {440, 90});
    Image& heart = Icon("Heart", lives, "❤️", 70);
    popup._txtLive = &Label("Lives", lives, "5", TextRole::Body, {100, 80}, theme::kInk, true);
    popup._txtTime = &Label("Time", lives, "Full", TextRole::Line, {220, 80}, theme::kInkSoft, true);
    StackRow::WithGap(10)
        .Add(RectOf(heart.gameObject()))
        .Add(RectOf(popup._txtLive->gameObject()))
        .Add(RectOf(popup._txtTime->gameObject()))
        .Place(0);
    popup.lifeGroup = &lives.gameObject();
    popup._buttonReplay = &d.Action("Replay", "Replay");
    popup._txtNoLives = &d.Line("NoLives", "No lives left to replay", TextRole::Note, theme::kWarning, true);
    return d.End();
}

GameObject& BuildRewardEffect(Transform* parent) {
    // With no card to build, this uses BeginRoot() and End() directly, which keep the same order:
    // inactive, fields set, then shown.
    GameObject& root = BeginRoot("RewardEffectPopup", parent, false);
    auto& popup = root.AddComponent<RewardEffectPopup>();
    // Over everything, with no dimmer: the coins fly across whatever is on screen.
    popup.UILayer = eUILayer::AlwaysOnTop;
    popup.coinEffect = MakeShapeSprite("CoinIcon", Sprite::Shape::Circle, {64, 64}, theme::kCoin, theme::kCoinRim, 5);
    return End(root);
}

}  // namespace

// The builders are passed as functions under their GlobalInfo names, so each must keep the form of
// taking a parent and returning the finished root.
void RegisterResultScreens() {
    Resources::Register(std::string(GlobalInfo::UIWinPopup), BuildWin);
    Resources::Register(std::string(GlobalInfo::UIOutOfSpacePopup), BuildOutOfSpace);
    Resources::Register(std::string(GlobalInfo::UIAreYouSurePopup), BuildAreYouSure);
    Resources::Register(std::string(GlobalInfo::UILosePopup), BuildLose);
    Resources::Register(std::string(GlobalInfo::UIRewardEffectPopup), BuildRewardEffect);
}

}  // namespace tt
