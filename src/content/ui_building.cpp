#include "content/ui_building.hpp"

#include <utility>

#include "platform/world.hpp"

namespace tt {

RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

RectTransform& UiElement(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rect = RectOf(parent.world().CreateObject(name, &parent, true));
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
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

}  // namespace tt
