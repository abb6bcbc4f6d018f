#pragma once

#include <string>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

// Pieces the economy's screens share: the popup root on the safe area, the card panel, emoji
// pictures, the round close button and a coin balance.
namespace tt::screen_parts {

// A popup's root, stretched over the safe area; its first child is to be the panel.
GameObject& PopupRoot(const std::string& name, Transform* parent);
// The card panel at the centre, child 0 of `root`.
RectTransform& Card(Transform& root, Vec2 size);
Image& Emoji(RectTransform& rect, const std::string& glyph);
// A round close button at the card's top-right corner.
Button& CloseButton(RectTransform& card);
// A coin icon and its number, at `position` from the top centre of `card`; returns the number.
Text& CoinBalance(RectTransform& card, Vec2 position);

}  // namespace tt::screen_parts
