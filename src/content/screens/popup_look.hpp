#pragma once

#include <string>

#include "content/theme.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/stack_layout.hpp"
#include "platform/ui/text.hpp"

// The look every popup shares: a rounded card at the middle of the safe area with a ribbon title
// and a round close button at its corner, and under the ribbon a column of rows (pictures, lines,
// house buttons, insets, rows of them) with the theme's spacing. A popup says what its rows are;
// the card is as tall as they need. Sizes are canvas units of a canvas 1080 wide, so a popup
// keeps its share of the screen's width on any screen.
namespace tt {
struct SoundSwitches;
}

namespace tt::screens {

// A screen's root under `parent`, stretched over the screen. It is built inactive, so that its
// screen component wakes with its fields already set: End() shows it. `shade` gives it a
// full-screen shade of its own that also takes the presses meant for what lies under it (the
// Menu-layer popups; the Popup layer has its dimmer).
GameObject& BeginRoot(const std::string& name, Transform* parent, bool shade);
GameObject& End(GameObject& root);

// A popup being built: the root, its card (child 0 of the root: the entrances scale it) and the
// card's rows, top to bottom. End() makes the card as tall as its rows and shows the root.
class Dialog {
public:
    // An empty `title` gives a card with no ribbon.
    Dialog(const std::string& name, Transform* parent, theme::CardSize size, const std::string& title,
           bool shade = false);

    GameObject& root;
    // The ribbon's title; null on a card with no ribbon. Declared before the card, which sets it.
    Text* title = nullptr;
    RectTransform& card;
    StackColumn rows{theme::kGap};

    // The round close button at the card's top-right corner, named "Close".
    Button& CloseButton();

    // Rows: each is made on the card and placed under the ones before it.
    Image& Icon(const char* name, const std::string& glyph, float size);
    Text& Line(const char* name, const std::string& text, theme::TextRole role, Color color = theme::kInk,
               bool bold = false, int lines = 1);
    Button& Action(const char* name, const std::string& label, bool second = false, Vec2 size = theme::kButtonSize);
    RectTransform& Inset(const char* name, Vec2 size);
    // A coin icon and the player's balance, counting as it changes; returns the number.
    Text& CoinBalance();
    // Any element made on the card, or a row of them.
    int Add(RectTransform& item, float extraGapBefore = 0) { return rows.Add(item, extraGapBefore); }
    int Add(StackRow row, float extraGapBefore = 0) { return rows.Add(std::move(row), extraGapBefore); }
    // Shown in the slot of the row before, instead of it.
    void Instead(RectTransform& item) { rows.AddInstead(item); }

    // Room for a row across the card, inside its side margins.
    float InnerWidth() const;
    GameObject& End();

private:
    float m_top;
};

// A titled card of its own look under `parent` (a prize panel over a popup), in the middle of the
// safe area, sized to `rows` once they are placed: call FinishCard.
RectTransform& AddCard(const char* name, Transform& parent, theme::CardSize size, const std::string& title,
                       Text** titleText = nullptr);
void FinishCard(RectTransform& card, const StackColumn& rows, bool ribbon);

// Elements, made at the middle of `parent` for a row or a column to place.
Image& Icon(const char* name, Transform& parent, const std::string& glyph, float size);
Text& Label(const char* name, Transform& parent, const std::string& text, theme::TextRole role, Vec2 size,
            Color color = theme::kInk, bool bold = false, Text::Alignment alignment = Text::Alignment::Center);
// A house button; `second` gives the green face of a second action.
Button& HouseButton(const char* name, Transform& parent, const std::string& label, bool second = false,
                    Vec2 size = theme::kButtonSize);
// The drawn coin.
Image& Coin(const char* name, Transform& parent, float size);
// A rounded inset behind part of a card's content.
RectTransform& Inset(const char* name, Transform& parent, Vec2 size);
// A round switch with an emoji; its child "Off" is the red bar drawn across it.
Button& Switch(const char* name, Transform& parent, const std::string& glyph);
// The sound and music switches side by side, their names under them: two rows of a dialog.
void SoundSwitchRows(Dialog& d, SoundSwitches& switches);
// A price or reward on `parent` (a button, an inset): the coin and its number side by side.
void CoinAmount(Transform& parent, const std::string& amount, float size, Color color = theme::kInk);
// A house button that shows a price: the coin and the number, which is the button's child 1.
Button& PriceButton(const char* name, Transform& parent, int price, Vec2 size = theme::kButtonSize);

// Positioned pieces of the screens that are not cards (the map, the chapter books, the overlays).
Image& AddIcon(const char* name, Transform& parent, Vec2 anchor, Vec2 position, float size, const std::string& glyph);
Image& AddCoin(const char* name, Transform& parent, Vec2 position, float size);
Text& AddLine(const char* name, Transform& parent, Vec2 position, Vec2 size, const std::string& text, float fontSize,
              Color color, bool bold = false);
Button& AddAction(const char* name, Transform& parent, Vec2 position, const std::string& label, bool second = false,
                  Vec2 size = theme::kButtonSize);

// Sets a ribbon's title, smaller when its letters would not fit the ribbon at full size.
void SetRibbonTitle(Text& title, const std::string& text);

}  // namespace tt::screens
