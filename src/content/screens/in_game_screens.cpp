// The popups a player opens during a level: pause, quit the level, buy a booster.
#include <string>

#include "common/booster_types.hpp"
#include "content/screens/level_screens.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/buy_booster_popup.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "flow/ui/in_game_quit_popup.hpp"
#include "flow/ui/in_game_setting_popup.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"

namespace tt {
namespace {

using namespace screens;

// Coins for one booster; the popup sells three at a time.
constexpr int kHintPrice = 60;
// These prices go into the table in BuildBuyBooster, one for each booster type.
constexpr int kUndoPrice = 40;
constexpr int kShufflePrice = 50;

// Lays out the pause card. The close button, the switches and the quit button are handed to
// InGameSettingPopup through its fields, while Resume gets its listener here.
GameObject& BuildPause(Transform* parent) {
    GameObject& root = BeginRoot("IngameSettingPopup", parent, false);
    auto& popup = root.AddComponent<InGameSettingPopup>();
    popup.UILayer = eUILayer::Popup;
    RectTransform& panel = AddPanel(root, {820, 820}, "Paused");
    popup.ButtonClose = &AddCloseButton(panel);
    popup.switches.soundBtn = &AddSwitch("Sound", panel, {-150, 150}, "🔊");
    popup.switches.musicBtn = &AddSwitch("Music", panel, {150, 150}, "🎵");
    AddLine("SoundLabel", panel, {-150, 30}, {240, 50}, "Sound", 36, theme::kInkSoft, true);
    AddLine("MusicLabel", panel, {150, 30}, {240, 50}, "Music", 36, theme::kInkSoft, true);
    Ref<InGameSettingPopup> pause(popup);
    // Resume calls the popup's own close handler, so whatever closing does to the paused level
    // happens here too.
    AddAction("Resume", panel, {0, -110}, "Resume", true).onClick.AddListener([pause] {
        if (pause) pause->OnButtonCloseClick();
    });
    popup._buttonQuit = &AddAction("Quit", panel, {0, -260}, "Quit level");
    return End(root);
}

// Lays out the question before a level is left. Quitting is left to the popup through _buttonQuit;
// staying only closes the card.
GameObject& BuildQuitLevel(Transform* parent) {
    GameObject& root = BeginRoot("InGameQuitPopup", parent, false);
    auto& popup = root.AddComponent<InGameQuitPopup>();
    popup.UILayer = eUILayer::Popup;
    RectTransform& panel = AddPanel(root, {820, 820}, "Quit level?");
    popup.ButtonClose = &AddCloseButton(panel);
    // Both heart pictures are made up front so that the popup can change the sprite of the heart
    // icon, which starts out whole.
    popup.heartStart = MakeEmojiSprite("Icon ❤️", "❤️");
    popup.heartBroken = MakeEmojiSprite("Icon 💔", "💔");
    popup.heart = &AddIcon("Heart", panel, {0.5f, 0.5f}, {0, 140}, 200, "❤️");
    AddLine("Warning", panel, {0, -10}, {760, 60}, "You will lose a life!", 42, theme::kInk, true);
    popup._buttonQuit = &AddAction("Quit", panel, {0, -150}, "Quit");
    Ref<InGameQuitPopup> quit(popup);
    // Like Resume on the pause card, this button has no field in the popup and calls the close
    // handler through a tested Ref.
    AddAction("Stay", panel, {0, -290}, "Keep playing", true).onClick.AddListener([quit] {
        if (quit) quit->OnButtonCloseClick();
    });
    return End(root);
}

// Builds one card that serves three boosters. The picture, the details, the price and the short
// line start out blank or "0"; the popup holds the table and the elements it needs to fill them
// for one booster.
GameObject& BuildBuyBooster(Transform* parent) {
    GameObject& root = BeginRoot("BuyBoosterPopup", parent, false);
    auto& popup = root.AddComponent<BuyBoosterPopup>();
    popup.UILayer = eUILayer::Popup;
    RectTransform& panel = AddPanel(root, {700, 740}, "More boosters");
    popup.ButtonClose = &AddCloseButton(panel);
    // One row for each booster type: its picture, the price of one and the line that describes it.
    // A new booster needs a row here as well as a price.
    popup.boosters = {
        {BOOSTER_TYPE::HINT_BOOSTER, MakeEmojiSprite("Icon 💡", "💡"), kHintPrice, "Takes three tiles back out of the tray"},
        {BOOSTER_TYPE::UNDO_BOOSTER, MakeEmojiSprite("Icon ↩️", "↩️"), kUndoPrice, "Puts your last tile back"},
        {BOOSTER_TYPE::SHUFFLE_BOOSTER, MakeEmojiSprite("Icon 🔀", "🔀"), kShufflePrice, "Shuffles the tiles on the board"},
    };
    RectTransform& picture = UiElement("Booster", panel, {0.5f, 0.5f}, {0, 150}, {170, 170});
    auto& image = picture.gameObject().AddComponent<Image>();
    // Keeps a picture that isn't square from being stretched to the 170 by 170 element.
    image.preserveAspect = true;
    image.raycastTarget = false;
    popup.booster_image = &image;
    // Fixed text that isn't tied to the amount the popup sells; change both together.
    AddLine("Times3", panel, {120, 90}, {120, 60}, "x3", 48, theme::kInk, true);
    popup.booster_deatils = &AddLine("Details", panel, {0, 10}, {640, 60}, "", 34, theme::kInk);
    // Child 0 the coin, child 1 the price.
    Button& buy = AddAction("Buy", panel, {0, -130}, "", false, {420, 130});
    AddCoin("Coin", buy.transform(), {-70, 4}, 76);
    AddLine("Price", buy.transform(), {40, 4}, {200, 80}, "0", 58, theme::kButtonText, true);
    // Takes the child at index 2 and moves it to index 1, which pushes the one that was there to
    // 2. The index depends on the children AddAction, AddCoin and AddLine have put under the
    // button, so adding or reordering one of them means changing it here.
    Transform& price = *buy.transform().ChildAtPath({2});
    price.SetSiblingIndex(1);
    popup._buyButton = &buy;
    // Starts empty, so the warning colour shows only once a text is set.
    popup._txtShort = &AddLine("Short", panel, {0, -250}, {640, 56}, "", 36, theme::kWarning, true);
    return End(root);
}

}  // namespace

void RegisterInGameScreens() {
    Resources::Register(std::string(GlobalInfo::UIInGameSettingPopup), BuildPause);
    Resources::Register(std::string(GlobalInfo::UIInGameQuitPopup), BuildQuitLevel);
    Resources::Register(std::string(GlobalInfo::UIBuyBoosterPopup), BuildBuyBooster);
}

}  // namespace tt
