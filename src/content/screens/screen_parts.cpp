/*
 * Builds the pieces that popups have in common: the root, card and close button pass straight on
 * to the house popup helpers, while the emoji image and the coin pill are put together here.
 */
#include "content/screens/screen_parts.hpp"

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/safe_area.hpp"
#include "progression/shop/coin_count_text.hpp"

namespace tt::screen_parts {

GameObject& PopupRoot(const std::string& name, Transform* parent) {
    GameObject& root = screens::BeginRoot(name, parent, false);
    root.AddComponent<SafeArea>();
    return root;
}

RectTransform& Card(GameObject& root, Vec2 size, const std::string& title, Text** titleText) {
    return screens::AddPanel(root, size, title, titleText);
}

Image& Emoji(RectTransform& rect, const std::string& glyph) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeEmojiSprite("Emoji " + glyph, glyph);
    image.preserveAspect = true;
    // The picture takes no taps, so one laid over a button does not get in the button's way.
    image.raycastTarget = false;
    return image;
}

Button& CloseButton(RectTransform& card) { return screens::AddCloseButton(card); }

Text& CoinBalance(RectTransform& card, Vec2 position) {
    RectTransform& pill = UiElement("Coins", card, {0.5f, 1}, position, {300, 100});
    pill.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "CoinPill", Sprite::Shape::RoundedRect, {150, 50}, theme::kBar, theme::kOutline, 1, Color::Clear(), 0.5f);
    screens::AddCoin("CoinIcon", pill, {-100, 0}, 76);
    Text& number = AddText(UiElement("Value", pill, {0.5f, 0.5f}, {30, 0}, {200, 90}), "0", theme::kBodySize,
                           theme::kInk, true);
    // The counter sits on the pill, not on the text, so it needs this link to reach its label; "0"
    // is just the text the label starts with.
    pill.gameObject().AddComponent<CoinCountText>().label = &number;
    return number;
}

}  // namespace tt::screen_parts
