/*
 * Builds the common look of the popups: the dimmed root, the card with its title ribbon, and the
 * buttons, texts, icons and switches on it. A Dialog starts with an inactive root and a card that
 * has a width but no height. Its row methods create an element under the card and also enter it in
 * `rows`; End then adds up the rows, sizes and paints the card, places the rows and activates the
 * root. Rows therefore have to be added before End. The free functions offer the same pieces to
 * screens that lay themselves out or finish a card on their own.
 */
#include "content/screens/popup_look.hpp"

#include <algorithm>
#include <utility>

#include "content/ui_building.hpp"
#include "flow/button_toggle.hpp"
#include "flow/ui/sound_switches.hpp"
#include "platform/render/screen.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/safe_area.hpp"
#include "progression/shop/coin_count_text.hpp"

namespace tt::screens {
namespace {

// The close button at the card's corner: its size and how far its centre stands in.
constexpr float kCloseSize = 118;
// With a radius of 59 and its centre 34 in from both edges, the close button reaches 25 units
// beyond the card's corner.
constexpr float kCloseInset = 34;
constexpr float kRibbonHeight = 150;
constexpr float kSwitchSize = 170;

// Letters, not bytes, of a UTF-8 line.
std::size_t LetterCount(const std::string& text) {
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx, and so counts code points: "é"
    // is two bytes but one letter. A sign made of several code points still counts as several.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Keeps a card at the middle of the screen's safe area, whatever cut-outs the screen has and
// whenever it changes shape.
class CentreOnSafeArea : public Component {
public:
    // Fits at once when enabled, so the card does not show a frame at the wrong place; LateUpdate
    // then follows later changes of the screen.
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        // A screen without a size gives no shares to work out, so the card keeps the anchors it
        // has.
        if (screen.x <= 0 || screen.y <= 0) return;
        const AnchorBox box = SafeAreaAnchors(Screen::safeArea(), screen);
        auto& rect = static_cast<RectTransform&>(transform());
        // Both anchors go to the middle of the safe box, so sizeDelta remains the card's real
        // size. If the safe area spans 0 to 0.9 of the height, the card centres at 0.45. The
        // shares are of the screen, so the parent has to fill it.
        rect.anchorMin = rect.anchorMax = (box.min + box.max) * 0.5f;
    }
};

// Makes the card with its final width and a height of 0. Its Image has no sprite yet, because the
// height is known only after the rows; FinishCard supplies both.
RectTransform& MakeCard(const char* name, Transform& parent, theme::CardSize size, const std::string& title,
                        Text** titleText) {
    const float width = theme::CardWidth(size);
    RectTransform& card = UiElement(name, parent, {width, 0});
    card.gameObject().AddComponent<Image>();
    card.gameObject().AddComponent<CentreOnSafeArea>();
    // Without a title there is no ribbon, and `titleText` is left as the caller set it. Dialog
    // relies on that to tell the two kinds of card apart.
    if (title.empty()) return card;
    // The ribbon ends short of the close button at the card's corner.
    const float ribbonWidth = std::min(width * 0.78f, width - 2 * (kCloseInset + kCloseSize / 2 + 10));
    // The width is the smaller of 78 percent of the card and what the close button leaves free on
    // both sides: a card of 900 gives min(702, 694) = 694, one of 1000 gives min(780, 794) = 780.
    // Centred 10 below the card's top edge, the ribbon rises 65 above it.
    RectTransform& ribbon = UiElement("Ribbon", card, {0.5f, 1}, {0, -10}, {ribbonWidth, kRibbonHeight});
    auto& ribbonImage = ribbon.gameObject().AddComponent<Image>();
    ribbonImage.sprite = MakeShapeSprite("PopupRibbon", Sprite::Shape::RoundedRect, {ribbonWidth / 4, kRibbonHeight / 4},
                                         theme::kRibbon, theme::kRibbonShade, 2, theme::kRibbonShade, 0.45f);
    ribbonImage.raycastTarget = false;
    Text& text = AddText(UiElement("Title", ribbon, {0.5f, 0.5f}, {0, 4}, {ribbonWidth - 60, 130}), "",
                         theme::kHeadingSize, theme::kButtonText, true);
    // The text is created empty and filled here, so the first title gets the same fitted size as
    // one set later.
    SetRibbonTitle(text, title);
    if (titleText) *titleText = &text;
    return card;
}

}  // namespace

// Starts a screen that stays inactive while it is built. Components added below it are not enabled
// until End, when their references are in place, so each call needs a matching End.
GameObject& BeginRoot(const std::string& name, Transform* parent, bool shade) {
    GameObject& root = GameObject::Create(name, parent, true);
    root.SetActive(false);
    RectOf(root).StretchToParent();
    if (shade) root.AddComponent<Image>().color = theme::kDim;
    return root;
}

GameObject& End(GameObject& root) {
    root.SetActive(true);
    return root;
}

// Sets the title and shrinks its font to fit on one line, estimating the width as letters times
// font size times the bold letter width. If that factor were 0.6, 20 letters in 600 units would
// get 600 / 12 = 50. Short titles stop at the full size. Change a title through this function, as
// a new text alone would keep the old size.
void SetRibbonTitle(Text& title, const std::string& text) {
    const float width = RectOf(title.gameObject()).sizeDelta.x;
    const float fullSize = theme::kHeadingSize + 6;
    // At least 1, so an empty title does not divide by zero.
    const float letters = static_cast<float>(std::max<std::size_t>(1, LetterCount(text)));
    title.text = text;
    title.fontSize = std::min(fullSize, width / (letters * theme::kBoldLetterWidth));
}

// The members depend on each other: the card needs the root, and MakeCard writes `title` while the
// card is being initialised. C++ initialises members in the order of their declaration, so `root`
// and `title` have to be declared before `card`; a default value applied to `title` later would
// wipe the pointer.
Dialog::Dialog(const std::string& name, Transform* parent, theme::CardSize size, const std::string& titleText,
               bool shade)
    : root(BeginRoot(name, parent, shade)),
      card(MakeCard("Panel", root.transform(), size, titleText, &title)),
      m_top(titleText.empty() ? theme::kCardTopPlain : theme::kCardTop) {}

// Not entered in `rows`, so it takes no height. Being anchored to the top right corner, it follows
// when FinishCard gives the card its height. The caller adds the click handling.
Button& Dialog::CloseButton() {
    RectTransform& rect = UiElement("Close", card, {1, 1}, {-kCloseInset, -kCloseInset}, {kCloseSize, kCloseSize});
    rect.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("CloseButton", Sprite::Shape::Circle, {kCloseSize / 2, kCloseSize / 2}, theme::kClose,
                        theme::kCloseShade, 3, theme::kCloseShade);
    auto& button = rect.gameObject().AddComponent<Button>();
    AddText(UiElement("X", rect, {0.5f, 0.5f}, {0, 4}, {110, 110}), "X", theme::TextSize(theme::TextRole::Heading), theme::kButtonText, true);
    return button;
}

Image& Dialog::Icon(const char* name, const std::string& glyph, float size) {
    // The qualifier is needed: inside the class the plain name would find this method and not the
    // free function.
    Image& image = screens::Icon(name, card, glyph, size);
    rows.Add(RectOf(image.gameObject()));
    return image;
}

// The row reserves height for `lines` lines of the role's size and does not measure the text, so a
// text that wraps further needs a larger count.
Text& Dialog::Line(const char* name, const std::string& text, theme::TextRole role, Color color, bool bold, int lines) {
    Text& line = Label(name, card, text, role, {InnerWidth(), theme::LineHeight(role, lines)}, color, bold);
    rows.Add(RectOf(line.gameObject()));
    return line;
}

Button& Dialog::Action(const char* name, const std::string& label, bool second, Vec2 size) {
    Button& button = HouseButton(name, card, label, second, size);
    rows.Add(RectOf(button.gameObject()));
    return button;
}

// Only the box counts as a row; what goes inside it is placed by the caller and does not change
// the card's height.
RectTransform& Dialog::Inset(const char* name, Vec2 size) {
    RectTransform& rect = screens::Inset(name, card, size);
    rows.Add(rect);
    return rect;
}

// A pill with a coin and a number, centred as a pair. The "0" stands there until CoinCountText,
// which is given the label, writes the balance.
Text& Dialog::CoinBalance() {
    RectTransform& pill = UiElement("Coins", card, {300, 100});
    pill.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "CoinPill", Sprite::Shape::RoundedRect, {150, 50}, theme::kBar, theme::kOutline, 1, Color::Clear(), 0.5f);
    Image& coin = Coin("CoinIcon", pill, theme::kIconSmall);
    Text& number = Label("Value", pill, "0", theme::TextRole::Body, {200, 90}, theme::kInk, true);
    StackRow::WithGap(0).Add(RectOf(coin.gameObject())).Add(RectOf(number.gameObject())).Place(0);
    pill.gameObject().AddComponent<CoinCountText>().label = &number;
    rows.Add(pill);
    return number;
}

// The width is settled in the constructor, so this can be used while rows are still being added.
float Dialog::InnerWidth() const { return card.sizeDelta.x - 2 * theme::kCardSide; }

GameObject& Dialog::End() {
    // The ribbon is recognised by the title pointer, which MakeCard sets only for a card with a
    // title. Layout comes before activation, so the card does not appear with zero height.
    FinishCard(card, rows, title != nullptr);
    return screens::End(root);
}

// For a card outside a Dialog. The caller collects its rows in a StackColumn and passes them to
// FinishCard; until then the card has no height and no sprite.
RectTransform& AddCard(const char* name, Transform& parent, theme::CardSize size, const std::string& title,
                       Text** titleText) {
    return MakeCard(name, parent, size, title, titleText);
}

// Gives the card its height and places the rows. With a top of 150, rows of 500 and a bottom of 50
// the height is 700, and the rows start at 350 - 150 = 200 above the centre, the point they are
// measured from. `ribbon` must match how the card was made, or the rows start at the wrong height.
void FinishCard(RectTransform& card, const StackColumn& rows, bool ribbon) {
    const float top = ribbon ? theme::kCardTop : theme::kCardTopPlain;
    const float height = top + rows.Height() + theme::kCardBottom;
    card.sizeDelta.y = height;
    // The sprite is made here because its proportions follow the final size. The Image must
    // already be on the card, as MakeCard puts it there; it is used without a null check.
    card.gameObject().GetComponent<Image>()->sprite =
        MakeShapeSprite("PopupCard", Sprite::Shape::RoundedRect, card.sizeDelta * 0.25f, theme::kCard, theme::kOutline, 2,
                        theme::kCardShade, theme::kCardRadius);
    rows.Place(height / 2 - top);
}

Image& Icon(const char* name, Transform& parent, const std::string& glyph, float size) {
    return AddIcon(name, parent, {0.5f, 0.5f}, {0, 0}, size, glyph);
}

Text& Label(const char* name, Transform& parent, const std::string& text, theme::TextRole role, Vec2 size, Color color,
            bool bold, Text::Alignment alignment) {
    return AddText(UiElement(name, parent, size), text, theme::TextSize(role), color, bold,
                   alignment);
}

Button& HouseButton(const char* name, Transform& parent, const std::string& label, bool second, Vec2 size) {
    return AddButton(UiElement(name, parent, size), label, second);
}

Image& Coin(const char* name, Transform& parent, float size) { return AddCoin(name, parent, {0, 0}, size); }

RectTransform& Inset(const char* name, Transform& parent, Vec2 size) {
    RectTransform& rect = UiElement(name, parent, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite("PopupInset", Sprite::Shape::RoundedRect, size * 0.25f, theme::kInset, Color::Clear(),
                                   0, Color::Clear(), 0.3f);
    image.raycastTarget = false;
    return rect;
}

Button& Switch(const char* name, Transform& parent, const std::string& glyph) {
    RectTransform& rect = UiElement(name, parent, {kSwitchSize, kSwitchSize});
    rect.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("SwitchFace", Sprite::Shape::Circle, {kSwitchSize / 2, kSwitchSize / 2}, theme::kButtonSecond,
                        theme::kButtonSecondShade, 3, theme::kButtonSecondShade);
    auto& button = rect.gameObject().AddComponent<Button>();
    // The "off" bar, drawn over the emoji.
    RectTransform& off = UiElement("Off", rect, {150, 22});
    off.SetLocalEulerAngles({0, 0, -45});
    auto& offImage = off.gameObject().AddComponent<Image>();
    offImage.sprite = MakeShapeSprite("OffBar", Sprite::Shape::RoundedRect, {75, 11}, theme::kOffMark, Color::Clear(),
                                      0, Color::Clear(), 0.5f);
    offImage.raycastTarget = false;
    Icon("Glyph", rect, glyph, 100);
    // The glyph was added after the bar and would cover it, so the bar is moved to the end of the
    // siblings.
    off.SetAsLastSibling();
    auto& toggle = rect.gameObject().AddComponent<ButtonToggle>();
    toggle.IsUseOffIcon = true;
    // The toggle gets the bar as its "off" picture; without this link the bar would not follow the
    // switch's state.
    toggle.OffIcon = &off.gameObject();
    return button;
}

void CoinAmount(Transform& parent, const std::string& amount, float size, Color color) {
    Image& coin = Coin("Coin", parent, size);
    Text& number = AddText(UiElement("Amount", parent, {size * 1.6f, size}), amount, size * 0.8f,
                           color, true, Text::Alignment::Left);
    // A little above the middle, as a button's label stands.
    StackRow::WithGap(size * 0.15f).Add(RectOf(coin.gameObject())).Add(RectOf(number.gameObject())).Place(4);
}

Button& PriceButton(const char* name, Transform& parent, int price, Vec2 size) {
    Button& button = AddButton(UiElement(name, parent, size), "", true);
    // Adds the coin first and then the number, under the name "Amount" that the lookup below
    // relies on; renaming it in CoinAmount would leave the order unchanged.
    CoinAmount(button.transform(), std::to_string(price), theme::kButtonTextSize, theme::kButtonText);
    // After the empty label: the number where the callers read the price.
    if (Transform* amount = button.transform().Find("Amount")) amount->SetSiblingIndex(1);
    return button;
}

void SoundSwitchRows(Dialog& d, SoundSwitches& switches) {
    // Both rows use the same pitch and the same order, Sound then Music, which puts each label
    // under its own switch: the centres lie 300 apart in either row.
    constexpr float kPitch = 300;
    switches.soundBtn = &Switch("Sound", d.card, "🔊");
    switches.musicBtn = &Switch("Music", d.card, "🎵");
    d.Add(StackRow::WithPitch(kPitch).Add(RectOf(switches.soundBtn->gameObject())).Add(RectOf(switches.musicBtn->gameObject())));
    StackRow names = StackRow::WithPitch(kPitch);
    for (const char* name : {"Sound", "Music"})
        names.Add(RectOf(Label((std::string(name) + "Label").c_str(), d.card, name, theme::TextRole::Note, {240, 50},
                               theme::kInkSoft, true)
                             .gameObject()));
    d.Add(std::move(names), -theme::kGap / 2);
}

Image& AddIcon(const char* name, Transform& parent, Vec2 anchor, Vec2 position, float size, const std::string& glyph) {
    RectTransform& rect = UiElement(name, parent, anchor, position, {size, size});
    auto& image = rect.gameObject().AddComponent<Image>();
    // The glyph is part of the sprite's name, so different emoji do not share one name.
    image.sprite = MakeEmojiSprite(std::string("Icon ") + glyph, glyph);
    image.preserveAspect = true;
    // Icons often lie on buttons; with raycasts off, the tap reaches the button underneath.
    image.raycastTarget = false;
    return image;
}

Image& AddCoin(const char* name, Transform& parent, Vec2 position, float size) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, {size, size});
    auto& image = rect.gameObject().AddComponent<Image>();
    // Drawn at one fixed size and stretched to `size`, so the rim keeps its proportion to the coin
    // at any size.
    image.sprite = MakeShapeSprite("CoinIcon", Sprite::Shape::Circle, {64, 64}, theme::kCoin, theme::kCoinRim, 5);
    image.raycastTarget = false;
    return image;
}

// Placed by hand from the parent's centre and entered in no StackColumn, so the caller has to keep
// it clear of its neighbours.
Text& AddLine(const char* name, Transform& parent, Vec2 position, Vec2 size, const std::string& text, float fontSize,
              Color color, bool bold) {
    return AddText(UiElement(name, parent, {0.5f, 0.5f}, position, size), text, fontSize, color, bold);
}

Button& AddAction(const char* name, Transform& parent, Vec2 position, const std::string& label, bool second,
                  Vec2 size) {
    return AddButton(UiElement(name, parent, {0.5f, 0.5f}, position, size), label, second);
}

}  // namespace tt::screens
