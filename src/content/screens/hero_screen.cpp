// The Hero tab and the new-outfit offer: the rabbit in his outfits, to try on, buy and wear.
#include "content/screens/hero_screen.hpp"

#include <string>

#include "common/skins.hpp"
#include "content/hero_outfit.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progression/skins/character_object_info.hpp"
#include "progression/skins/character_selection.hpp"
#include "progression/skins/new_skin_unlock_popup.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

constexpr Vec2 kPreviewCard{940, 590};
constexpr float kPreviewHero = 300;
constexpr Vec2 kEntrySize{290, 265};
constexpr float kEntryHero = 150;
// Three entries and two gaps take 3 * 290 + 2 * 30 = 930 units, just inside the 940 of the preview
// card and the grid. A wider entry or gap has to keep within that width.
constexpr int kEntriesPerRow = 3;
constexpr float kEntryGap = 30;
constexpr float kFrameWidth = 8;

// The frames of an entry differ only in outline colour and width and share one size, so one can
// replace another on the same image without moving the entry's contents.
SpritePtr Frame(const char* name, Color outline, float width) {
    return MakeShapeSprite(name, Sprite::Shape::RoundedRect, kEntrySize * 0.5f, theme::kCard, outline, width,
                           theme::kCardShade, theme::kCardRadius);
}

// What the previewed outfit offers, all in one place under the preview: the shared "worn" and
// "locked" labels; the entries' own buy and wear buttons are added to it.
struct ActionArea {
    // These refer to objects under the preview card and own nothing. A copy of the struct still
    // points at the same labels, which is how all entries come to share them.
    RectTransform& rect;
    GameObject& worn;
    GameObject& locked;
    Text& lockedHint;
};

// The worn label, the locked line and every entry's buttons stand in the same area, one over the
// other, so they are told apart only by which of them is active.
ActionArea BuildActionArea(RectTransform& card) {
    RectTransform& area = UiElement("Actions", card, theme::kButtonSize);
    Text& worn = Label("Worn", area, "The hero wears it", TextRole::Body, {700, 90}, theme::kFrameWorn, true);
    RectTransform& locked = UiElement("Locked", area, {800, 110});
    Image& padlock = Icon("Padlock", locked, "🔒", 80);
    Text& hint = Label("Hint", locked, "", TextRole::Body, {560, 90}, theme::kInkSoft, true, Text::Alignment::Left);
    StackRow::WithGap(20).Add(RectOf(padlock.gameObject())).Add(RectOf(hint.gameObject())).Place(0);
    // Both start hidden, as nothing is previewed while the screen is being built.
    worn.gameObject().SetActive(false);
    locked.gameObject().SetActive(false);
    return {area, worn.gameObject(), locked.gameObject(), hint};
}

// Makes one outfit's tile in the grid and also its buy and wear buttons, which go into the shared
// action area. The area must therefore exist first, and removing a tile alone would leave its two
// buttons behind.
CharacterObjectInfo& BuildEntry(RectTransform& grid, const skins::Skin& skin, CharacterSelection& selection,
                                ActionArea& actions) {
    const std::string name = std::string("Outfit ") + std::to_string(skin.index + 1);
    RectTransform& rect = UiElement(name.c_str(), grid, kEntrySize);
    auto& entry = rect.gameObject().AddComponent<CharacterObjectInfo>();
    entry.skinName = skin.id;
    entry.skinName_show = skin.displayName;
    entry.index = skin.index;
    entry.characterCost = skin.cost;
    entry.howToGet = skin.howToGet;
    entry.noBorder = Frame("OutfitFrame", theme::kOutline, 2);
    entry.BlueBorder = Frame("OutfitFrameOwned", theme::kFrameOwned, kFrameWidth);
    entry.GreenBorder = Frame("OutfitFrameWorn", theme::kFrameWorn, kFrameWidth);
    auto& frame = rect.gameObject().AddComponent<Image>();
    frame.sprite = entry.noBorder;
    entry.frame = &frame;
    rect.gameObject().AddComponent<Button>();

    Image& hero = AddIcon("Hero", rect, {0.5f, 0.5f}, {0, 25}, kEntryHero, "🐰");
    // The picture lies over the frame, so it is kept out of pointer hits and leaves them to the
    // frame, which carries the Button.
    hero.raycastTarget = false;
    hero_outfit::DressUi(RectOf(hero.gameObject()), kEntryHero, skin.id);
    entry.bunnyPreviewImage = &hero;
    entry.whiteColor = Color::White();
    entry.grayColor = theme::kPreviewLocked;
    AddLine("Name", rect, {0, -95}, {kEntrySize.x - 20, 60}, skin.displayName, theme::TextSize(TextRole::Caption),
            theme::kInk, true);
    // The badges hang from the top corners, 45 units in: the padlock at the right, the tick at the
    // left. The padlock is left active and the tick is switched off, so a fresh entry looks locked
    // until its state is applied.
    entry.lockObject = &AddIcon("Padlock", rect, {1, 1}, {-45, -45}, 70, "🔒").gameObject();
    entry.insideObjectSelected = &AddIcon("Worn", rect, {0, 1}, {45, -45}, 70, "✅").gameObject();
    entry.insideObjectSelected->SetActive(false);

    // Its own buy and wear buttons, where the previewed outfit's actions stand.
    entry.buyButton = &PriceButton("Buy", actions.rect, skin.cost);
    // The buttons of all entries are siblings in one area, so the outfit's number, counted from 1,
    // keeps their names apart: index 0 gives "Buy 1" and "Wear 1".
    entry.buyButton->gameObject().name = std::string("Buy ") + std::to_string(skin.index + 1);
    entry.selectButton = &HouseButton("Wear", actions.rect, "Wear it", true);
    entry.selectButton->gameObject().name = std::string("Wear ") + std::to_string(skin.index + 1);
    entry.buyButton->gameObject().SetActive(false);
    entry.selectButton->gameObject().SetActive(false);
    // The same three objects go to every entry. Whatever one entry shows, hides or writes there is
    // seen for the others too, unlike its own two buttons above.
    entry.SELECTEDObject = &actions.worn;
    entry.LOCKEDObject = &actions.locked;
    entry.lockedHint = &actions.lockedHint;
    entry._characterSelection = &selection;
    return entry;
}

GameObject& BuildNewSkinPopup(Transform* parent) {
    Dialog d("NewSkinUnlockPopup", parent, theme::CardSize::Wide, "New outfit!");
    auto& popup = d.root.AddComponent<NewSkinUnlockPopup>();
    popup.UILayer = eUILayer::Popup;
    d.CoinBalance();
    RectTransform& stage = d.Inset("Stage", {560, 460});
    popup.attire_img = &hero_outfit::HeroPreview("Hero", stage, 400);
    popup.attireName = &d.Line("Name", "", TextRole::Heading, theme::kInk, true);
    d.Line("Note", "Yours to buy now, or later on the Hero tab.", TextRole::Caption, theme::kInkSoft);
    // The builder doesn't know which outfit will be offered, so the price starts at 0 and the name
    // above starts empty; both widgets are handed to the popup.
    popup.getBtn = &PriceButton("Get", d.card, 0);
    d.Add(RectOf(popup.getBtn->gameObject()));
    Text& worn = Label("Worn", d.card, "The hero wears it!", TextRole::Body, {d.InnerWidth(), theme::kButtonSize.y},
                       theme::kFrameWorn, true);
    // The label is as high as a button and goes in with Instead, not Add, so it shares the place
    // of the Get button and the card gets no extra row.
    d.Instead(RectOf(worn.gameObject()));
    popup.selectedObject = &worn.gameObject();
    popup.closeBtn = &d.CloseButton();
    return d.End();
}

}  // namespace

// Works from the top down: heading, preview card, grid. Each block gets its size before it joins
// the column, and the column is placed last, when its whole height is known.
GameObject& BuildHeroScreen(GameObject& root) {
    GameObject& screen = GameObject::Create("HeroScreen", &root.transform(), true);
    RectOf(screen).StretchToParent();
    auto& backdrop = screen.AddComponent<Image>();
    backdrop.sprite = MakeShapeSprite("HeroBackdrop", Sprite::Shape::Rect, {16, 16}, theme::kSkyBottom);
    auto& selection = screen.AddComponent<CharacterSelection>();

    // The preview and the entries stand in the middle of the room between the screen's top and
    // the bottom bar.
    RectTransform& column = UiElement("Wardrobe", RectOf(screen), {0.5f, 0.5f}, {0, 150}, {kPreviewCard.x, 0});
    StackColumn rows(theme::kGap);
    RectTransform& heading = UiElement("Heading", column, {620, 110});
    auto& ribbon = heading.gameObject().AddComponent<Image>();
    ribbon.sprite = MakeShapeSprite("HeroRibbon", Sprite::Shape::RoundedRect, heading.sizeDelta * 0.25f, theme::kRibbon,
                                    Color::Clear(), 0, theme::kRibbonShade, theme::kBarRadius);
    AddLine("Title", heading, {0, 4}, {600, 110}, "Hero", theme::kHeadingSize, theme::kButtonText, true);
    rows.Add(heading);

    RectTransform& card = UiElement("Preview", column, kPreviewCard);
    card.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("HeroPreviewCard", Sprite::Shape::RoundedRect, kPreviewCard * 0.25f, theme::kCard, theme::kOutline,
                        2, theme::kCardShade, theme::kCardRadius);
    StackColumn inside(theme::kGap);
    selection.rabbitReference = &hero_outfit::HeroPreview("Hero", card, kPreviewHero);
    inside.Add(RectOf(selection.rabbitReference->gameObject()));
    selection.bunnyname = &Label("Name", card, "", TextRole::Heading, {kPreviewCard.x - 80, 90}, theme::kInk, true);
    inside.Add(RectOf(selection.bunnyname->gameObject()));
    // Built before the entries, because BuildEntry parents each outfit's buttons to this area and
    // stores pointers to its labels.
    ActionArea actions = BuildActionArea(card);
    inside.Add(actions.rect);
    // Starting half the stack's height above the card's middle centres the stack in the card.
    inside.Place(inside.Height() / 2);
    rows.Add(card);

    RectTransform& grid = UiElement("Outfits", column, {kPreviewCard.x, 0});
    // Rounds up, so a last row that is only partly filled still counts: 6 outfits give (6 + 2) / 3
    // = 2 rows, 7 give 3.
    const int rowsOfEntries = (skins::kSkinCount + kEntriesPerRow - 1) / kEntriesPerRow;
    // There is one gap fewer than there are rows: two rows take 2 * 265 + 30 = 560 units.
    grid.sizeDelta.y = rowsOfEntries * kEntrySize.y + (rowsOfEntries - 1) * kEntryGap;
    for (const skins::Skin& skin : skins::kSkins) {
        CharacterObjectInfo& entry = BuildEntry(grid, skin, selection, actions);
        // The place comes from the skin's index, not from its position in the table, so the
        // indices must run from 0 without repeats; a repeated one would put two entries on the
        // same spot.
        const int row = skin.index / kEntriesPerRow, col = skin.index % kEntriesPerRow;
        // Offsets are from the grid's centre. Columns 0, 1 and 2 land at x = -320, 0 and 320; in a
        // grid of two rows, 560 high, the rows land at y = 147.5 and -147.5. The "col - 1" centres
        // exactly three columns, so it has to change along with kEntriesPerRow.
        RectOf(entry.gameObject()).anchoredPosition = {(col - 1) * (kEntrySize.x + kEntryGap),
                                                       grid.sizeDelta.y / 2 - kEntrySize.y / 2 -
                                                           row * (kEntrySize.y + kEntryGap)};
        // This list keeps the order of kSkins, so it matches skin.index only while the table is
        // sorted by index.
        selection.allAttires.emplace_back(&entry);
    }
    rows.Add(grid);
    column.sizeDelta.y = rows.Height();
    rows.Place(rows.Height() / 2);
    screen.SetActive(false);
    return screen;
}

void RegisterNewSkinPopup() {
    Resources::Register(std::string(GlobalInfo::UINewSkinUnlockPopup), BuildNewSkinPopup);
}

}  // namespace tt
