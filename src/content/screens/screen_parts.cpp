#include "content/screens/screen_parts.hpp"

#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/safe_area.hpp"
#include "progression/coin_count_text.hpp"

namespace tt::screen_parts {

GameObject& PopupRoot(const std::string& name, Transform* parent) {
    GameObject& root = GameObject::Create(name, parent, true);
    RectOf(root).StretchToParent();
    root.AddComponent<SafeArea>();
    return root;
}

RectTransform& Card(Transform& root, Vec2 size) {
    RectTransform& panel = UiElement("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
    panel.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("EconomyCard", Sprite::Shape::RoundedRect, {size.x / 4, size.y / 4}, theme::kCard,
                        theme::kOutline, 2, theme::kCardShade, theme::kCardRadius * 0.6f);
    return panel;
}

Image& Emoji(RectTransform& rect, const std::string& glyph) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeEmojiSprite("Emoji " + glyph, glyph);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Button& CloseButton(RectTransform& card) {
    RectTransform& rect = UiElement("Close", card, {1, 1}, {-30, -30}, {110, 110});
    rect.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("CloseButton", Sprite::Shape::Circle, {64, 64}, theme::kButton, theme::kButtonShade, 3);
    Button& button = rect.gameObject().AddComponent<Button>();
    AddText(UiElement("Label", rect, {0.5f, 0.5f}, {0, 4}, {110, 110}), "X", theme::kHeadingSize, theme::kButtonText,
            true);
    return button;
}

Text& CoinBalance(RectTransform& card, Vec2 position) {
    RectTransform& pill = UiElement("Coins", card, {0.5f, 1}, position, {300, 100});
    pill.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "CoinPill", Sprite::Shape::RoundedRect, {150, 50}, theme::kBar, theme::kOutline, 1, Color::Clear(), 0.5f);
    RectTransform& icon = UiElement("CoinIcon", pill, {0, 0.5f}, {50, 0}, {76, 76});
    icon.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("CoinIcon", Sprite::Shape::Circle, {64, 64}, theme::kCoin, theme::kCoinRim, 5);
    Text& number = AddText(UiElement("Value", pill, {0.5f, 0.5f}, {30, 0}, {200, 90}), "0", theme::kBodySize,
                           theme::kInk, true);
    pill.gameObject().AddComponent<CoinCountText>().label = &number;
    return number;
}

}  // namespace tt::screen_parts
