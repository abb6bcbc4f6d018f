// The popups that end or interrupt a level: win, out of space, give up, lose, and the coin burst.
#include <string>

#include "content/screens/level_screens.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/are_you_sure_popup.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "flow/ui/lose_popup.hpp"
#include "flow/ui/out_of_space_popup.hpp"
#include "flow/ui/reward_effect_popup.hpp"
#include "flow/ui/win_popup.hpp"
#include "platform/resources.hpp"
#include "progression/menu/main_menu.hpp"
#include "platform/sprite.hpp"

namespace tt {
namespace {

using namespace screens;

// The map pays a first win as a pile of this many coin pictures.
constexpr int kCoinPilePictures = MainMenu::kCoinPilePictures;

// A price or reward: the coin and its number side by side.
void AddCoinAmount(Transform& parent, Vec2 at, const std::string& amount, float size) {
    AddCoin("Coin", parent, {at.x - size * 0.9f, at.y}, size);
    AddLine("Amount", parent, {at.x + size * 0.4f, at.y}, {size * 2.6f, size}, amount, size * 0.8f, theme::kInk, true);
}

GameObject& BuildWin(Transform* parent) {
    GameObject& root = BeginRoot("WinPopup", parent, true);
    auto& popup = root.AddComponent<WinPopup>();
    popup.UILayer = eUILayer::Menu;
    Text* title = nullptr;
    RectTransform& panel = AddPanel(root, {900, 980}, "Level 1", &title);
    popup._txtLevel = title;
    popup.ButtonClose = &AddCloseButton(panel);
    AddLine("Cleared", panel, {0, 300}, {820, 90}, "Level complete!", theme::kHeadingSize, theme::kInk, true);
    for (int i = 0; i < 3; ++i)
        AddIcon(("Star" + std::to_string(i + 1)).c_str(), panel, {0.5f, 0.5f},
                {static_cast<float>(i - 1) * 190, i == 1 ? 150.0f : 120.0f}, i == 1 ? 180 : 150, "⭐");

    // A first completion: the coins it pays, a plain continue and three times as much after an advert.
    RectTransform& reward = AddInset("Reward", panel, {0, -20}, {620, 130});
    AddCoinAmount(reward, {0, 0}, "+" + std::to_string(WinPopup::kCoinsPerPicture * kCoinPilePictures), 90);
    popup.rewardObject = &reward.gameObject();
    // The text face has no emoji: the clapper is a picture beside the words.
    popup._buttonVideo = &AddAction("Video", panel, {0, -185}, "Watch: x3", true, {560, 124});
    AddIcon("Clapper", popup._buttonVideo->transform(), {0.5f, 0.5f}, {-190, 4}, 76, "🎬");
    popup._buttonContinue = &AddAction("Continue", panel, {0, -340}, "Continue");

    // Won before: the claimed mark and a continue.
    RectTransform& claimed = AddInset("Claimed", panel, {0, -20}, {620, 130});
    AddIcon("Tick", claimed, {0.5f, 0.5f}, {-200, 0}, 80, "✅");
    AddLine("Mark", claimed, {40, 0}, {420, 110}, "Reward claimed", theme::kBodySize, theme::kInkSoft, true);
    popup.claimedObject = &claimed.gameObject();
    popup.continueBtn = &AddAction("ContinueClaimed", panel, {0, -340}, "Continue");
    return End(root);
}

GameObject& BuildOutOfSpace(Transform* parent) {
    GameObject& root = BeginRoot("OutOfSpacePopup", parent, true);
    auto& popup = root.AddComponent<OutOfSpacePopup>();
    popup.UILayer = eUILayer::Menu;
    // The result entrance settles at 1.25 times the card's size.
    RectTransform& panel = AddPanel(root, {700, 720}, "Out of space");
    popup.ButtonClose = &AddCloseButton(panel);
    AddIcon("Tray", panel, {0.5f, 0.5f}, {0, 160}, 150, "🧺");
    AddLine("Offer", panel, {0, 40}, {640, 70}, "Put three tiles back and go on?", 40, theme::kInk);
    Button& buy = AddAction("PlayOn", panel, {0, -110}, "", false, {460, 130});
    AddCoinAmount(buy.transform(), {0, 4}, std::to_string(OutOfSpacePopup::kContinuePrice), 80);
    popup._playUsingCoin = &buy;
    Text& shortLine = AddLine("Short", panel, {0, -230}, {640, 60}, "", 38, theme::kWarning, true);
    popup._txtShort = &shortLine;
    return End(root);
}

GameObject& BuildAreYouSure(Transform* parent) {
    GameObject& root = BeginRoot("AreYouSurePopup", parent, true);
    auto& popup = root.AddComponent<AreYouSurePopup>();
    popup.UILayer = eUILayer::Menu;
    RectTransform& panel = AddPanel(root, {700, 760}, "Give up?");
    popup.ButtonClose = &AddCloseButton(panel);
    AddIcon("Heart", panel, {0.5f, 0.5f}, {0, 180}, 130, "💔");
    AddLine("Warning", panel, {0, 70}, {640, 70}, "You will lose this level.", 40, theme::kInk);
    Button& playOn = AddAction("PlayOn", panel, {0, -60}, "", true, {460, 124});
    AddCoinAmount(playOn.transform(), {0, 4}, std::to_string(OutOfSpacePopup::kContinuePrice), 76);
    popup._buttonPlayOn = &playOn;
    popup._buttonSure = &AddAction("Sure", panel, {0, -210}, "Give up");
    popup._txtShort = &AddLine("Short", panel, {0, -315}, {640, 56}, "", 36, theme::kWarning, true);
    return End(root);
}

GameObject& BuildLose(Transform* parent) {
    GameObject& root = BeginRoot("LosePopup", parent, true);
    auto& popup = root.AddComponent<LosePopup>();
    popup.UILayer = eUILayer::Menu;
    Text* title = nullptr;
    RectTransform& panel = AddPanel(root, {700, 760}, "Level 1", &title);
    popup._txtLevel = title;
    popup.ButtonClose = &AddCloseButton(panel);
    AddLine("Failed", panel, {0, 200}, {640, 80}, "Level failed", theme::kHeadingSize - 6, theme::kInk, true);
    AddIcon("Sad", panel, {0.5f, 0.5f}, {0, 70}, 140, "😿");
    RectTransform& lives = AddInset("LifeGroup", panel, {0, -55}, {440, 90});
    AddIcon("Heart", lives, {0.5f, 0.5f}, {-150, 0}, 70, "❤️");
    popup._txtLive = &AddLine("Lives", lives, {-60, 0}, {100, 80}, "5", 50, theme::kInk, true);
    popup._txtTime = &AddLine("Time", lives, {100, 0}, {220, 80}, "Full", 40, theme::kInkSoft, true);
    popup.lifeGroup = &lives.gameObject();
    popup._buttonReplay = &AddAction("Replay", panel, {0, -180}, "Replay");
    popup._txtNoLives = &AddLine("NoLives", panel, {0, -295}, {640, 56}, "No lives left to replay", 38,
                                 theme::kWarning, true);
    return End(root);
}

GameObject& BuildRewardEffect(Transform* parent) {
    GameObject& root = BeginRoot("RewardEffectPopup", parent, false);
    auto& popup = root.AddComponent<RewardEffectPopup>();
    // Over everything, with no dimmer: the coins fly across whatever is on screen.
    popup.UILayer = eUILayer::AlwaysOnTop;
    popup.coinEffect = MakeShapeSprite("CoinIcon", Sprite::Shape::Circle, {64, 64}, theme::kCoin, theme::kCoinRim, 5);
    return End(root);
}

}  // namespace

void RegisterResultScreens() {
    Resources::Register(std::string(GlobalInfo::UIWinPopup), BuildWin);
    Resources::Register(std::string(GlobalInfo::UIOutOfSpacePopup), BuildOutOfSpace);
    Resources::Register(std::string(GlobalInfo::UIAreYouSurePopup), BuildAreYouSure);
    Resources::Register(std::string(GlobalInfo::UILosePopup), BuildLose);
    Resources::Register(std::string(GlobalInfo::UIRewardEffectPopup), BuildRewardEffect);
}

}  // namespace tt
