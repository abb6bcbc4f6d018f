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
using theme::TextRole;

// Coins for one booster; the popup sells three at a time.
constexpr int kHintPrice = 60;
constexpr int kUndoPrice = 40;
constexpr int kShufflePrice = 50;

// Resume is wired here to the popup's own close handler, while the close and quit buttons are only
// handed to the popup through its fields.
GameObject& BuildPause(Transform* parent) {
    Dialog d("IngameSettingPopup", parent, theme::CardSize::Medium, "Paused");
    auto& popup = d.root.AddComponent<InGameSettingPopup>();
    popup.UILayer = eUILayer::Popup;
    popup.ButtonClose = &d.CloseButton();
    SoundSwitchRows(d, popup.switches);
    // The Ref is tested at the click, so the listener does nothing if the popup is gone by then.
    Ref<InGameSettingPopup> pause(popup);
    d.Action("Resume", "Resume", true).onClick.AddListener([pause] {
        if (pause) pause->OnButtonCloseClick();
    });
    popup._buttonQuit = &d.Action("Quit", "Quit level");
    return d.End();
}

GameObject& BuildQuitLevel(Transform* parent) {
    Dialog d("InGameQuitPopup", parent, theme::CardSize::Medium, "Quit level?");
    auto& popup = d.root.AddComponent<InGameQuitPopup>();
    popup.UILayer = eUILayer::Popup;
    popup.ButtonClose = &d.CloseButton();
    // The popup gets both sprites and the image that shows them. The image starts with the same
    // whole heart as heartStart, so the broken one appears only if the popup swaps it in.
    popup.heartStart = MakeEmojiSprite("Icon ❤️", "❤️");
    popup.heartBroken = MakeEmojiSprite("Icon 💔", "💔");
    popup.heart = &d.Icon("Heart", "❤️", theme::kIconLarge);
    d.Line("Warning", "You will lose a life!", TextRole::Line, theme::kInk, true);
    popup._buttonQuit = &d.Action("Quit", "Quit");
    Ref<InGameQuitPopup> quit(popup);
    d.Action("Stay", "Keep playing", true).onClick.AddListener([quit] {
        if (quit) quit->OnButtonCloseClick();
    });
    return d.End();
}

// One card serves all three boosters. The picture, details, price and shortage line start blank or
// at "0", and the popup gets the widgets along with the table to fill them from.
GameObject& BuildBuyBooster(Transform* parent) {
    Dialog d("BuyBoosterPopup", parent, theme::CardSize::Narrow, "More boosters");
    auto& popup = d.root.AddComponent<BuyBoosterPopup>();
    popup.UILayer = eUILayer::Popup;
    popup.ButtonClose = &d.CloseButton();
    // Each row holds the booster's type, its picture, the price of a single one and the line that
    // explains it. A hint is entered as 60, not as the 180 that three would come to.
    popup.boosters = {
        {BOOSTER_TYPE::HINT_BOOSTER, MakeEmojiSprite("Icon 💡", "💡"), kHintPrice, "Takes three tiles back out of the tray"},
        {BOOSTER_TYPE::UNDO_BOOSTER, MakeEmojiSprite("Icon ↩️", "↩️"), kUndoPrice, "Puts your last tile back"},
        {BOOSTER_TYPE::SHUFFLE_BOOSTER, MakeEmojiSprite("Icon 🔀", "🔀"), kShufflePrice, "Shuffles the tiles on the board"},
    };
    RectTransform& picture = UiElement("Booster", d.card, {170, 170});
    auto& image = picture.gameObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    popup.booster_image = &image;
    // The row's slot is kept so that the "x3" label can be attached to it: the label then moves
    // with the picture and takes no row of its own.
    const int slot = d.Add(picture);
    // "x3" at the picture's lower right.
    d.rows.Attach(RectOf(Label("Times3", d.card, "x3", TextRole::Body, {120, 60}, theme::kInk, true).gameObject()),
                  slot, {120, -60});
    popup.booster_deatils = &d.Line("Details", "", TextRole::Note, theme::kInk, false, 2);
    // Child 1 is the price (child 0 the empty label, then the coin).
    Button& buy = d.Action("Buy", "", false, {420, 130});
    Image& coin = Coin("Coin", buy.transform(), theme::kIconSmall);
    Text& price = Label("Price", buy.transform(), "0", TextRole::Number, {200, 80}, theme::kButtonText, true);
    StackRow::WithGap(10).Add(RectOf(coin.gameObject())).Add(RectOf(price.gameObject())).Place(4);
    // The coin was created before the price, so the children stand as label, coin, price; this
    // makes them label, price, coin. It must come after both exist. The row has already been laid
    // out with the coin first, and that stays so on screen.
    price.transform().SetSiblingIndex(1);
    popup._buyButton = &buy;
    popup._txtShort = &d.Line("Short", "", TextRole::Note, theme::kWarning, true);
    return d.End();
}

}  // namespace

// Ties each builder to the path its popup is looked up by. The functions are passed uncalled, so a
// path has to be registered before it is first asked for.
void RegisterInGameScreens() {
    Resources::Register(std::string(GlobalInfo::UIInGameSettingPopup), BuildPause);
    Resources::Register(std::string(GlobalInfo::UIInGameQuitPopup), BuildQuitLevel);
    Resources::Register(std::string(GlobalInfo::UIBuyBoosterPopup), BuildBuyBooster);
}

}  // namespace tt
