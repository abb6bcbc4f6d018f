/*
 * Builds the two variants of the coin shop and the small gold shop, and registers a builder for
 * each under its resource path. The popups share one design of offer card: the card is made first,
 * then its note and button are added, and the parts are handed to the popup's component by
 * reference. Layout runs from the inside out, because the offer list gets its height from its
 * cards and the dialog then stacks the finished list as one row.
 */
#include "content/screens/shop_screens.hpp"

#include <string>

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "progression/shop/gold_shop_popup.hpp"
#include "progression/shop/rewarded_coins_offer.hpp"
#include "progression/shop/shop_popup.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

constexpr Vec2 kOfferSize{820, 230};

// One card of an offer list: picture at the left, title and note, the button at the right.
RectTransform& OfferCard(const char* name, RectTransform& list, const char* glyph, const char* title) {
    RectTransform& card = UiElement(name, list, kOfferSize);
    card.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("OfferCard", Sprite::Shape::RoundedRect, {kOfferSize.x / 4, kOfferSize.y / 4}, theme::kBar,
                        theme::kOutline, 1, theme::kCardShade, theme::kCardRadius);
    AddIcon("Picture", card, {0, 0.5f}, {110, 0}, theme::kIconMedium, glyph);
    // Title and note are both centred 400 from the card's left edge and 420 wide, so their
    // left-aligned text starts on the same line, at 400 - 210 = 190.
    AddText(UiElement("Title", card, {0, 0.5f}, {400, 45}, {420, 80}), title, theme::kBodySize, theme::kInk, true,
            Text::Alignment::Left);
    return card;
}

// The offer's second line.
Text& OfferNote(RectTransform& card, const std::string& text) {
    return AddText(UiElement("Note", card, {0, 0.5f}, {400, -40}, {420, 70}), text, theme::TextSize(TextRole::Caption),
                   theme::kInkSoft, false, Text::Alignment::Left);
}

// The offer's button at the card's right end.
RectTransform& OfferButtonRect(const char* name, RectTransform& card) {
    return UiElement(name, card, {1, 0.5f}, {-140, 0}, {220, 110});
}

RewardedCoinsOffer& FreeCoinsCard(RectTransform& list) {
    RectTransform& card = OfferCard("FreeCoins", list, "🎬", "Free coins");
    auto& offer = card.gameObject().AddComponent<RewardedCoinsOffer>();
    // The empty note and the "+0" on the button are starting texts; the offer component holds
    // references to both.
    offer.note = &OfferNote(card, "");
    RectTransform& watch = OfferButtonRect("Watch", card);
    offer.button = &AddButton(watch, "+0", true);
    // The button's label is looked up as its first child, so AddButton has to run before this and
    // has to keep the text at index 0.
    offer.amountText = watch.GetChild(0)->gameObject().GetComponent<Text>();
    return offer;
}

GameObject& BuildShop(const char* name, bool inGame, Transform* parent) {
    Dialog d(name, parent, theme::CardSize::Full, "Coin shop");
    auto& shop = d.root.AddComponent<ShopPopup>();
    shop.UILayer = eUILayer::Popup;
    shop.inGame = inGame;
    d.CoinBalance();
    shop.ButtonClose = &d.CloseButton();

    // The offers, one under another in a list that scrolls when they are more than it shows.
    StackColumn offers(theme::kGap);
    RectTransform& view = UiElement("Offers", d.card, {880, 0});
    view.gameObject().AddComponent<Image>().color = Color::Clear();
    RectTransform& content = UiElement("Content", view, {0.5f, 1}, {0, 0}, {880, 0});
    // With anchor and pivot both at the top, the content hangs from the view's upper edge and any
    // added height extends it downwards.
    content.pivot = {0.5f, 1};
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    shop.shopContent = &content;
    shop.freeCoins = &FreeCoinsCard(content);
    offers.Add(RectOf(shop.freeCoins->gameObject()));
    // The in-level shop gets no spin card and spinOffer is not assigned there, so code using that
    // field must allow for it being unset.
    if (!inGame) {
        RectTransform& spin = OfferCard("LuckySpin", content, "🎡", "Lucky spin");
        OfferNote(spin, "Free spins as you play");
        shop.spinOffer = &AddButton(OfferButtonRect("Open", spin), "Spin");
        offers.Add(spin);
    }
    // The list is as tall as its offers; more than fit would scroll.
    view.sizeDelta.y = offers.Height();
    // Both heights were created as 0 and can be set only once the last offer is in the column. The
    // view needs its height before d.Add stacks it.
    content.sizeDelta.y = offers.Height();
    // Half the height is the distance from the content's middle to its top, where the column
    // starts.
    offers.Place(content.sizeDelta.y / 2);
    d.Add(view);
    return d.End();
}

GameObject& BuildGoldShop(Transform* parent) {
    Dialog d("GoldShopPopup", parent, theme::CardSize::Wide, "More coins");
    auto& shop = d.root.AddComponent<GoldShopPopup>();
    shop.UILayer = eUILayer::Popup;
    d.CoinBalance();
    shop.ButtonClose = &d.CloseButton();
    // The container is exactly one offer card in size, so this shop needs no scrolling list.
    RectTransform& container = UiElement("Container", d.card, kOfferSize);
    shop._container = &container;
    shop.freeCoins = &FreeCoinsCard(container);
    d.Add(container);
    return d.End();
}

}  // namespace

void RegisterShopScreens() {
    Resources::Register(std::string(GlobalInfo::UIShopPopup),
                        [](Transform* parent) -> GameObject& { return BuildShop("ShopPopup", false, parent); });
    Resources::Register(std::string(GlobalInfo::UIInGameShopPopup),
                        [](Transform* parent) -> GameObject& { return BuildShop("InGameShopPopup1", true, parent); });
    Resources::Register(std::string(GlobalInfo::UIGoldShopPopup), BuildGoldShop);
}

}  // namespace tt
