#pragma once

#include <string>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

// Pieces the economy's screens share, in the house popup look (popup_look.hpp): the root on the
// safe area, the titled card, emoji pictures, the close button and a coin balance that counts.
namespace tt::screen_parts {

// A popup's root, stretched over the safe area and built inactive: finish with screens::End.
GameObject& PopupRoot(const std::string& name, Transform* parent);
// The titled card at the centre, child 0 of `root`.
RectTransform& Card(GameObject& root, Vec2 size, const std::string& title, Text** titleText = nullptr);
Image& Emoji(RectTransform& rect, const std::string& glyph);
// A round close button at the card's top-right corner.
Button& CloseButton(RectTransform& card);
// A coin icon and its number, at `position` from the top centre of `card`; returns the number.
Text& CoinBalance(RectTransform& card, Vec2 position);

}  // namespace tt::screen_parts
