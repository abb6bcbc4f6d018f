#include "content/screens/popup_look.hpp"

#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "platform/sprite.hpp"

namespace tt::screens {

GameObject& BeginRoot(const std::string& name, Transform* parent, bool dims) {
    GameObject& root = GameObject::Create(name, parent, true);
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
    RectTransform& ribbon = UiElement("Ribbon", panel, {0.5f, 1}, {0, -10}, {size.x * 0.78f, 150});
    auto& ribbonImage = ribbon.gameObject().AddComponent<Image>();
    ribbonImage.sprite = MakeShapeSprite("PopupRibbon", Sprite::Shape::RoundedRect, {size.x * 0.78f / 4, 150 / 4.0f},
                                         theme::kRibbon, theme::kRibbonShade, 2, theme::kRibbonShade, 0.45f);
    ribbonImage.raycastTarget = false;
    Text& text = AddText(UiElement("Title", ribbon, {0.5f, 0.5f}, {0, 4}, {size.x * 0.74f, 130}), title,
                         theme::kHeadingSize + 6, theme::kButtonText, true);
    if (titleText) *titleText = &text;
    return panel;
}

Button& AddCloseButton(RectTransform& panel) {
    RectTransform& rect = UiElement("Close", panel, {1, 1}, {-34, -34}, {118, 118});
    rect.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "CloseButton", Sprite::Shape::Circle, {59, 59}, theme::kClose, theme::kCloseShade, 3, theme::kCloseShade);
    auto& button = rect.gameObject().AddComponent<Button>();
    AddText(UiElement("X", rect, {0.5f, 0.5f}, {0, 4}, {110, 110}), "X", 64, theme::kButtonText, true);
    return button;
}

Image& AddIcon(const char* name, Transform& parent, Vec2 anchor, Vec2 position, float size, const std::string& glyph) {
    RectTransform& rect = UiElement(name, parent, anchor, position, {size, size});
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeEmojiSprite(std::string("Icon ") + glyph, glyph);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Image& AddCoin(const char* name, Transform& parent, Vec2 position, float size) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, {size, size});
    auto& image = rect.gameObject().AddComponent<Image>();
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
    // Child 0: the "off" bar, drawn over the emoji below it.
    RectTransform& off = UiElement("Off", rect, {0.5f, 0.5f}, {0, 0}, {150, 22});
    off.SetLocalEulerAngles({0, 0, -45});
    auto& offImage = off.gameObject().AddComponent<Image>();
    offImage.sprite = MakeShapeSprite("OffBar", Sprite::Shape::RoundedRect, {75, 11}, theme::kOffMark, Color::Clear(),
                                      0, Color::Clear(), 0.5f);
    offImage.raycastTarget = false;
    AddIcon("Glyph", rect, {0.5f, 0.5f}, {0, 0}, 100, glyph);
    off.SetAsLastSibling();
    return button;
}

RectTransform& AddInset(const char* name, Transform& parent, Vec2 position, Vec2 size) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite("PopupInset", Sprite::Shape::RoundedRect, size * 0.25f, theme::kInset, Color::Clear(),
                                   0, Color::Clear(), 0.3f);
    image.raycastTarget = false;
    return rect;
}

}  // namespace tt::screens
