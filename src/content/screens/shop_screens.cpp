#include "content/screens/shop_screens.hpp"

#include <string>

#include "content/screens/popup_look.hpp"
#include "content/screens/screen_parts.hpp"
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

using namespace screen_parts;

constexpr Vec2 kOfferSize{820, 230};

// One card of an offer list: picture at the left, title and note, the button at the right.
RectTransform& OfferCard(const char* name, RectTransform& list, float y, const char* glyph, const char* title) {
    RectTransform& card = UiElement(name, list, {0.5f, 1}, {0, y}, kOfferSize);
    card.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("OfferCard", Sprite::Shape::RoundedRect, {kOfferSize.x / 4, kOfferSize.y / 4}, theme::kBar,
                        theme::kOutline, 1, theme::kCardShade, theme::kCardRadius);
    Emoji(UiElement("Picture", card, {0, 0.5f}, {110, 0}, {150, 150}), glyph);
    AddText(UiElement("Title", card, {0, 0.5f}, {400, 45}, {420, 80}), title, theme::kBodySize, theme::kInk, true,
            Text::Alignment::Left);
    return card;
}

RewardedCoinsOffer& FreeCoinsCard(RectTransform& list, float y) {
    RectTransform& card = OfferCard("FreeCoins", list, y, "🎬", "Free coins");
    auto& offer = card.gameObject().AddComponent<RewardedCoinsOffer>();
    offer.note = &AddText(UiElement("Note", card, {0, 0.5f}, {400, -40}, {420, 70}), "", theme::kBodySize * 0.7f,
                          theme::kInkSoft, false, Text::Alignment::Left);
    RectTransform& watch = UiElement("Watch", card, {1, 0.5f}, {-140, 0}, {220, 110});
    offer.button = &AddButton(watch, "+0", true);
    offer.amountText = watch.GetChild(0)->gameObject().GetComponent<Text>();
    return offer;
}

GameObject& BuildShop(const char* name, bool inGame, Transform* parent) {
    GameObject& root = PopupRoot(name, parent);
    auto& shop = root.AddComponent<ShopPopup>();
    shop.UILayer = eUILayer::Popup;
    shop.inGame = inGame;
    constexpr Vec2 kCardSize{940, 940};
    RectTransform& card = Card(root, kCardSize, "Coin shop");
    CoinBalance(card, {0, -230});
    shop.ButtonClose = &CloseButton(card);

    RectTransform& view = UiElement("Offers", card, {0.5f, 0}, {0, 330}, {880, 600});
    view.gameObject().AddComponent<Image>().color = Color::Clear();
    RectTransform& content = UiElement("Content", view, {0.5f, 1}, {0, 0}, {880, 600});
    content.pivot = {0.5f, 1};
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    shop.shopContent = &content;
    shop.freeCoins = &FreeCoinsCard(content, -130);
    if (!inGame) {
        RectTransform& spin = OfferCard("LuckySpin", content, -380, "🎡", "Lucky spin");
        AddText(UiElement("Note", spin, {0, 0.5f}, {400, -40}, {420, 70}), "Free spins as you play",
                theme::kBodySize * 0.7f, theme::kInkSoft, false, Text::Alignment::Left);
        shop.spinOffer = &AddButton(UiElement("Open", spin, {1, 0.5f}, {-140, 0}, {220, 110}), "Spin");
    }
    return screens::End(root);
}

GameObject& BuildGoldShop(Transform* parent) {
    GameObject& root = PopupRoot("GoldShopPopup", parent);
    auto& shop = root.AddComponent<GoldShopPopup>();
    shop.UILayer = eUILayer::Popup;
    constexpr Vec2 kCardSize{900, 640};
    RectTransform& card = Card(root, kCardSize, "More coins");
    CoinBalance(card, {0, -230});
    shop.ButtonClose = &CloseButton(card);
    RectTransform& container = UiElement("Container", card, {0.5f, 0}, {0, 200}, {860, 260});
    shop._container = &container;
    shop.freeCoins = &FreeCoinsCard(container, -130);
    return screens::End(root);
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
