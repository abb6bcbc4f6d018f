/*
 * Builds the two lives popups, the refill popup and the short notice, and registers their builders
 * with Resources under their paths. Each builder opens a Dialog, adds the popup component to its
 * root, and leaves in that component pointers to the texts, buttons and panels it creates. The
 * refill popup holds two panels on one card, for lives short and lives full, and only the first
 * starts active. The builders only lay things out; counts and times start blank and are left to
 * the components.
 */
#include "content/screens/lives_screens.hpp"

#include <string>

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_config.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "progression/lives/live_popup.hpp"
#include "progression/lives/sub_life_popup.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

// These two are glyphs; theme::kHeart, used below for the count's text, is a colour.
constexpr const char* kHeart = "❤️";
constexpr const char* kHeartEmpty = "🤍";

// Each panel starts with the card's width and no height, is filled, and then takes the height its
// rows add up to. Only after that are the two panels handed to the dialog.
GameObject& BuildLivePopup(Transform* parent) {
    // Drawn at 1 / 1.25 of its shown size: the popup's entrance ends at scale 1.25.
    Dialog d("LivePopup", parent, theme::CardSize::Narrow, "Lives");
    auto& popup = d.root.AddComponent<LivePopup>();
    popup.UILayer = eUILayer::Popup;
    popup._txtTitle = d.title;
    // The component holds both faces of a heart, while the icons made below all start with the
    // full one.
    popup.heartFull = MakeEmojiSprite("Heart", kHeart);
    popup.heartEmpty = MakeEmojiSprite("HeartEmpty", kHeartEmpty);

    // Lives short: a heart per life, the count and the time to the next, and the refill.
    StackColumn shortRows(theme::kGap);
    RectTransform& notFull = UiElement("NotFull", d.card, {d.card.sizeDelta.x, 0});
    popup._notFullPanel = &notFull.gameObject();
    // Icons 104 wide at a pitch of 118 leave 14 between neighbours.
    StackRow hearts = StackRow::WithPitch(118);
    for (int i = 0; i < GameConfig::MaxLife; ++i) {
        Image& heart = Icon(("Heart" + std::to_string(i + 1)).c_str(), notFull, kHeart, 104);
        popup._hearts.push_back(&heart);
        hearts.Add(RectOf(heart.gameObject()));
    }
    shortRows.Add(std::move(hearts));
    popup._txtLive1 = &Label("Lives", notFull, "", TextRole::Heading, {120, 70}, theme::kHeart, true, Text::Alignment::Right);
    Text& of = Label("Of", notFull, "/5", TextRole::Line, {60, 70}, theme::kInkSoft, true, Text::Alignment::Left);
    Text& next = Label("Next", notFull, "Next life", TextRole::Line, {220, 70}, theme::kInkSoft, false, Text::Alignment::Right);
    popup._txtTime = &Label("Time", notFull, "", TextRole::Body, {190, 70}, theme::kInk, true, Text::Alignment::Left);
    shortRows.Add(StackRow::WithGap(10)
                      .Add(RectOf(popup._txtLive1->gameObject()))
                      .Add(RectOf(of.gameObject()))
                      .Add(RectOf(next.gameObject()))
                      .Add(RectOf(popup._txtTime->gameObject())));
    RectTransform& buy = UiElement("Buy", notFull, {500, 124});
    popup._buttonBuy = &AddButton(buy, "Refill all", true);
    RectTransform& price = UiElement("Price", buy, {150, 90});
    Image& coin = Coin("CoinIcon", price, 56);
    popup._txtCoinValue = &Label("Value", price, "250", TextRole::Line, {110, 80}, theme::kButtonText, true,
                                 Text::Alignment::Left);
    StackRow::WithGap(0).Add(RectOf(coin.gameObject())).Add(RectOf(popup._txtCoinValue->gameObject())).Place(0);
    // The words and the price side by side on the button.
    RectTransform& words = RectOf(buy.GetChild(0)->gameObject());
    // The words are the button's first child because AddButton ran before Price was created; a
    // child made earlier would be resized instead. At 300 wide the row takes 300 + 20 + 150 = 470
    // of the button's 500.
    words.sizeDelta.x = 300;
    StackRow::WithGap(20).Add(words).Add(price).Place(4);
    shortRows.Add(buy);
    notFull.sizeDelta.y = shortRows.Height();
    shortRows.Place(shortRows.Height() / 2);
    popup._buttonClose1 = &d.CloseButton();

    // Lives full: the big heart with the count on it, and a button back to the game.
    StackColumn fullRows(theme::kGap);
    RectTransform& full = UiElement("Full", d.card, {d.card.sizeDelta.x, 0});
    popup._fullPanel = &full.gameObject();
    // The slot is kept so that the count can be attached to the heart's row instead of taking a
    // row of its own.
    const int heartSlot = fullRows.Add(RectOf(Icon("BigHeart", full, kHeart, theme::kIconLarge).gameObject()));
    popup._txtLive2 = &Label("Lives", full, "", TextRole::Heading, {200, 120}, theme::kButtonText, true);
    fullRows.Attach(RectOf(popup._txtLive2->gameObject()), heartSlot);
    fullRows.Add(RectOf(Label("Note", full, "Your lives are full!", TextRole::Body, {680, 80}, theme::kInk, true).gameObject()));
    popup._buttonClose2 = &HouseButton("Ok", full, "Play on");
    fullRows.Add(RectOf(popup._buttonClose2->gameObject()));
    full.sizeDelta.y = fullRows.Height();
    fullRows.Place(fullRows.Height() / 2);
    full.gameObject().SetActive(false);

    d.Add(notFull);
    d.Instead(full);
    return d.End();
}

// Only the heart and the caption form the row; the two changing texts are attached to that row's
// slot with offsets worked out from the widths.
GameObject& BuildSubLifePopup(Transform* parent) {
    Dialog d("SubLifePopup", parent, theme::CardSize::Narrow, "Lives");
    auto& popup = d.root.AddComponent<SubLifePopup>();
    popup.UILayer = eUILayer::Popup;
    // The heart with the count on it, beside the time to the next life.
    Image& heart = Icon("Heart", d.card, kHeart, theme::kIconMedium);
    popup._txtLive = &Label("Lives", d.card, "", TextRole::Heading, {150, 100}, theme::kButtonText, true);
    Text& next = Label("Next", d.card, "Next life in", TextRole::Line, {380, 70}, theme::kInkSoft);
    popup._txtTime = &Label("Time", d.card, "", TextRole::Heading, {380, 80}, theme::kInk, true);
    const int slot = d.Add(StackRow::WithGap(theme::kGap).Add(RectOf(heart.gameObject())).Add(RectOf(next.gameObject()), 40));
    // In a row of two, the first item's centre lies half of the other item and the gap to the left
    // of the middle, so the heart's own width drops out of the sum.
    d.rows.Attach(RectOf(popup._txtLive->gameObject()), slot, {-(380 + theme::kGap) / 2, 0});
    // The same sum from the other side, with 150 as the width on the left. The caption sits 40 up
    // and the time 35 down, 75 apart, so their heights of 70 and 80 just meet.
    d.rows.Attach(RectOf(popup._txtTime->gameObject()), slot, {(150 + theme::kGap) / 2, -35});
    return d.End();
}

}  // namespace

// Has to run before either path is asked for.
void RegisterLivesScreens() {
    Resources::Register(std::string(GlobalInfo::UILivePopup), BuildLivePopup);
    Resources::Register(std::string(kSubLifePopupPath), BuildSubLifePopup);
}

}  // namespace tt
