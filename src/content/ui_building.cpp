/*
 * Builds screens from code in layers: an element is a rect under a parent, and text or a button is
 * then added as components on that rect, which the caller sizes first.
 */
#include "content/ui_building.hpp"

#include <utility>

#include "content/theme.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/world.hpp"

namespace tt {

// The cast is unchecked, so the object must have been created as a UI object, as UiElement does
// with the last argument of CreateObject.
RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

RectTransform& UiElement(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rect = RectOf(parent.world().CreateObject(name, &parent, true));
    // Both anchors sit on one point, so sizeDelta is the element's own size and does not stretch
    // with the parent.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform& UiElement(const char* name, Transform& parent, Vec2 size) {
    return UiElement(name, parent, {0.5f, 0.5f}, {0, 0}, size);
}

Text& AddText(RectTransform& rect, std::string text, float size, Color color, bool bold, Text::Alignment alignment) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.alignment = alignment;
    return label;
}

// The rect needs its final sizeDelta before this call: the picture and the label copy it once. A
// 200 by 80 rect passes {100, 40} to the shape.
Button& AddButton(RectTransform& rect, std::string label, bool second) {
    const Color face = second ? theme::kButtonSecond : theme::kButton;
    const Color shade = second ? theme::kButtonSecondShade : theme::kButtonShade;
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite(second ? "ButtonSecond" : "Button", Sprite::Shape::RoundedRect,
                                   {rect.sizeDelta.x / 2, rect.sizeDelta.y / 2}, face, shade, 2, shade,
                                   theme::kButtonRadius);
    auto& button = rect.gameObject().AddComponent<Button>();
    RectTransform& text = UiElement("Label", rect, {0.5f, 0.5f}, {0, 4}, rect.sizeDelta);
    // The label lies over the face, so it must not take the presses meant for the button.
    AddText(text, std::move(label), theme::kButtonTextSize, theme::kButtonText, true).raycastTarget = false;
    return button;
}

}  // namespace tt
