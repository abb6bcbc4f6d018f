#pragma once

#include <string>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tt {

// Small helpers for screens built in code.

RectTransform& RectOf(GameObject& object);

// A UI element under `parent`, its pivot at `position` from the anchor point.
RectTransform& UiElement(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size);
// A UI element at the middle of `parent`, where a row or a column of a card places it.
RectTransform& UiElement(const char* name, Transform& parent, Vec2 size);

// A button in the house style: a rounded, shaded face with a white bold label. `second` gives the
// green face of a second action.
Button& AddButton(RectTransform& rect, std::string label, bool second = false);

Text& AddText(RectTransform& rect, std::string text, float size, Color color, bool bold,
              Text::Alignment alignment = Text::Alignment::Center);

}  // namespace tt
