/*
 * Builds the parts popups are assembled from: the helpers put an element under a parent, give it a
 * drawn or emoji sprite, and return a reference for the caller to fill or wire up. A screen is put
 * together between BeginRoot and End, with AddPanel called first so that the card is child 0 and
 * the rest is laid on it. Decorations turn raycastTarget off so that presses reach what lies
 * beneath them. Nothing is remembered between calls; the close button's two constants also decide
 * how wide a ribbon may be.
 */
#include "content/screens/popup_look.hpp"

#include <algorithm>

#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/button_toggle.hpp"
#include "platform/sprite.hpp"

namespace tt::screens {
namespace {

// The close button at the card's corner: its size and how far its centre stands in.
constexpr float kCloseSize = 118;
// Half the button is 59, so with its centre 34 in, it sticks out 25 units past the card's top and
// right edges.
constexpr float kCloseInset = 34;

// Letters, not bytes, of a UTF-8 line.
std::size_t LetterCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "é" is two bytes but counts as one. A picture made of several code points counts
    // more than once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

GameObject& BeginRoot(const std::string& name, Transform* parent, bool dims) {
    GameObject& root = GameObject::Create(name, parent, true);
    // This must come before any component is added, since the caller fills in the screen
    // component's fields only after adding it.
    root.SetActive(false);
    RectOf(root).StretchToParent();
    if (dims) root.AddComponent<Image>().color = theme::kDim;
    return root;
}

GameObject& End(GameObject& root) {
    root.SetActive(true);
    return root;
}

RectTransform& AddPanel(GameObject& root, Vec2 size, const std::string& title, Text** titleText) {
    RectTransform& panel = UiElement("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, size);
    panel.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("PopupCard", Sprite::Shape::RoundedRect, size * 0.25f, theme::kCard, theme::kOutline, 2,
                        theme::kCardShade, theme::kCardRadius);
    // The ribbon ends short of the close button at the card's corner.
    const float ribbonWidth = std::min(size.x * 0.78f, size.x - 2 * (kCloseInset + kCloseSize / 2 + 10));
    // The ribbon is centred, so the room for the button is taken off both sides: 2 * (34 + 59 +
    // 10) = 206. A 900 card gets min(702, 694) = 694, and a 980 card gets min(764.4, 774) = 764.4.
    // The button's limit rules up to a width of about 936.
    RectTransform& ribbon = UiElement("Ribbon", panel, {0.5f, 1}, {0, -10}, {ribbonWidth, 150});
    auto& ribbonImage = ribbon.gameObject().AddComponent<Image>();
    ribbonImage.sprite = MakeShapeSprite("PopupRibbon", Sprite::Shape::RoundedRect, {ribbonWidth / 4, 150 / 4.0f},
                                         theme::kRibbon, theme::kRibbonShade, 2, theme::kRibbonShade, 0.45f);
    ribbonImage.raycastTarget = false;
    const float titleWidth = ribbonWidth - 60;
    const float fullSize = theme::kHeadingSize + 6;
    // At least one letter is assumed, so an empty title does not divide by zero below.
    const float letters = static_cast<float>(std::max<std::size_t>(1, LetterCount(title)));
    // A long title shrinks until its estimated width fits the ribbon. This runs once, for the
    // title passed in; text written later through titleText does not pass through here again.
    const float fontSize = std::min(fullSize, titleWidth / (letters * theme::kBoldLetterWidth));
    Text& text = AddText(UiElement("Title", ribbon, {0.5f, 0.5f}, {0, 4}, {titleWidth, 130}), title, fontSize,
                         theme::kButtonText, true);
    if (titleText) *titleText = &text;
    return panel;
}

Button& AddCloseButton(RectTransform& panel) {
    RectTransform& rect = UiElement("Close", panel, {1, 1}, {-kCloseInset, -kCloseInset}, {kCloseSize, kCloseSize});
    rect.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("CloseButton", Sprite::Shape::Circle, {kCloseSize / 2, kCloseSize / 2}, theme::kClose,
                        theme::kCloseShade, 3, theme::kCloseShade);
    auto& button = rect.gameObject().AddComponent<Button>();
    AddText(UiElement("X", rect, {0.5f, 0.5f}, {0, 4}, {110, 110}), "X", 64, theme::kButtonText, true);
    return button;
}

Image& AddIcon(const char* name, Transform& parent, Vec2 anchor, Vec2 position, float size, const std::string& glyph) {
    RectTransform& rect = UiElement(name, parent, anchor, position, {size, size});
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeEmojiSprite(std::string("Icon ") + glyph, glyph);
    image.preserveAspect = true;
    // Icons are also laid on buttons, where the press has to reach the button and not the picture.
    image.raycastTarget = false;
    return image;
}

Image& AddCoin(const char* name, Transform& parent, Vec2 position, float size) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, {size, size});
    auto& image = rect.gameObject().AddComponent<Image>();
    // BuildRewardEffect makes its flying coin with the same name and arguments; change both
    // together to keep the coins alike.
    image.sprite = MakeShapeSprite("CoinIcon", Sprite::Shape::Circle, {64, 64}, theme::kCoin, theme::kCoinRim, 5);
    image.raycastTarget = false;
    return image;
}

Text& AddLine(const char* name, Transform& parent, Vec2 position, Vec2 size, const std::string& text, float fontSize,
              Color color, bool bold) {
    return AddText(UiElement(name, parent, {0.5f, 0.5f}, position, size), text, fontSize, color, bold);
}

Button& AddAction(const char* name, Transform& parent, Vec2 position, const std::string& label, bool second,
                  Vec2 size) {
    return AddButton(UiElement(name, parent, {0.5f, 0.5f}, position, size), label, second);
}

Button& AddSwitch(const char* name, Transform& parent, Vec2 position, const std::string& glyph) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, {170, 170});
    rect.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "SwitchFace", Sprite::Shape::Circle, {85, 85}, theme::kButtonSecond, theme::kButtonSecondShade, 3,
        theme::kButtonSecondShade);
    auto& button = rect.gameObject().AddComponent<Button>();
    // The "off" bar, drawn over the emoji.
    RectTransform& off = UiElement("Off", rect, {0.5f, 0.5f}, {0, 0}, {150, 22});
    // A negative angle turns clockwise, so the bar runs from the top left to the bottom right.
    off.SetLocalEulerAngles({0, 0, -45});
    auto& offImage = off.gameObject().AddComponent<Image>();
    offImage.sprite = MakeShapeSprite("OffBar", Sprite::Shape::RoundedRect, {75, 11}, theme::kOffMark, Color::Clear(),
                                      0, Color::Clear(), 0.5f);
    offImage.raycastTarget = false;
    AddIcon("Glyph", rect, {0.5f, 0.5f}, {0, 0}, 100, glyph);
    // The bar was created before the glyph, so without this the emoji would cover it.
    off.SetAsLastSibling();
    auto& toggle = rect.gameObject().AddComponent<ButtonToggle>();
    toggle.IsUseOffIcon = true;
    toggle.OffIcon = &off.gameObject();
    return button;
}

// Positions of things placed in the returned rect count from the inset's centre, not the card's.
RectTransform& AddInset(const char* name, Transform& parent, Vec2 position, Vec2 size) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite("PopupInset", Sprite::Shape::RoundedRect, size * 0.25f, theme::kInset, Color::Clear(),
                                   0, Color::Clear(), 0.3f);
    image.raycastTarget = false;
    return rect;
}

}  // namespace tt::screens
