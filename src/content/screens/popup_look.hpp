#pragma once

#include <string>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

// The look every popup of a level shares: a rounded card with a ribbon title, a round close
// button at its corner, icons, lines and the house buttons. Sizes are canvas units of a canvas
// 1080 wide, so a popup keeps its share of the screen's width on any screen; panels stand in the
// middle of the screen, which every safe area contains.
namespace tt::screens {

// A screen's root under `parent`, stretched over the screen. It is built inactive, so that its
// screen component wakes with its fields already set: End() shows it. `dims` gives it a
// full-screen shade of its own that also takes the presses meant for what lies under it (the
// Menu-layer popups; the Popup layer has its dimmer).
GameObject& BeginRoot(const std::string& name, Transform* parent, bool dims);
GameObject& End(GameObject& root);

// The card, child 0 of the root (the entrances scale it), with its title on a ribbon across
// the top.
RectTransform& AddPanel(GameObject& root, Vec2 size, const std::string& title, Text** titleText = nullptr);
// The round close button at the card's top-right corner, named "Close".
Button& AddCloseButton(RectTransform& panel);

// A colour emoji picture.
Image& AddIcon(const char* name, Transform& parent, Vec2 anchor, Vec2 position, float size, const std::string& glyph);
// The drawn coin.
Image& AddCoin(const char* name, Transform& parent, Vec2 position, float size);
Text& AddLine(const char* name, Transform& parent, Vec2 position, Vec2 size, const std::string& text, float fontSize,
              Color color, bool bold = false);
// A house button in the card; `second` gives the green face of a second action.
Button& AddAction(const char* name, Transform& parent, Vec2 position, const std::string& label, bool second = false,
                  Vec2 size = {460, 124});
// A round switch with an emoji; its child "Off" is the red bar drawn across it.
Button& AddSwitch(const char* name, Transform& parent, Vec2 position, const std::string& glyph);
// A rounded inset behind part of the card's content.
RectTransform& AddInset(const char* name, Transform& parent, Vec2 position, Vec2 size);

}  // namespace tt::screens
