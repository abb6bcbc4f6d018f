/*
 * Builds the lesson overlay in code and registers its builder under the tutorial's resource name.
 * BuildOverlay makes the object tree: a root with its own canvas, a see-through shade, the lesson
 * panel, the hand and the press area. It then hands these to two components: TutorialManager on
 * the root, which also gets the page list and the board shade, and InGameTutorial1 on the lesson
 * object, which gets the panel's parts and places. The two are tied through pointers that must be
 * filled in before the root is switched on at the end.
 */
#include "content/lesson_overlay.hpp"

#include <string>

#include "board/tutorial_manager.hpp"
#include "board/tutorial_star_anim.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"

namespace tt {
namespace {

using namespace screens;

// Canvas units. The positions of the picture, text and stars in BuildOverlay are set by hand for
// this size, so a change here means placing them again.
constexpr Vec2 kPanelSize{940, 400};
constexpr float kPictureSize = 230;
constexpr float kHandSize = 170;

// The page of every lesson: a short line and one picture.
struct LessonPage {
    TutorialState state;
    const char* text;
    // Both the drawing and part of the sprite's name, so pages with different emoji get
    // differently named sprites.
    const char* glyph;
};

// LessonPages copies every row, so a new lesson needs only a row here, with its own state.
constexpr LessonPage kPages[] = {
    {TutorialState::Level1, "Tap a tile to send it to the tray. Three alike and they are gone!", "👆"},
    {TutorialState::Level3, "Match three carrot tiles and the bunny throws carrots at the catapult!", "🥕"},
    {TutorialState::Level21, "Match build tiles and the bunny builds the bridge, piece by piece.", "🧱"},
    {TutorialState::Level31, "Match magic tiles and the bunny casts a spell on the tiger.", "🪄"},
    {TutorialState::BoosterShuffle, "Stuck? Shuffle mixes the tiles on the board. Try it, this one is free!", "🔀"},
    {TutorialState::BoosterUndo, "Oops? Undo puts your last tile back. Try it, this one is free!", "↩️"},
    {TutorialState::BoosterHint, "The hint takes three tiles from the tray back to the board. Free this time!", "💡"},
    {TutorialState::level16, "Half tiles! Take two halves of a picture and they join into one tile.", "🌓"},
    {TutorialState::level9, "Bubbles hold a tile in place. Take a tile beside it to pop the bubble.", "🫧"},
    {TutorialState::master, "Master tiles copy the tile before them in the tray: a match for anything!", "🃏"},
    {TutorialState::mystery, "Mystery tiles hide their picture until they land in the tray.", "❓"},
    {TutorialState::trouble, "Trouble tiles! Match three and one more snake comes to stand in your way.", "⚠️"},
    {TutorialState::empty, "Empty tiles take the picture of the tile you take beside them.", "🔲"},
};

// Turns the table into the form the manager takes, making one emoji sprite per row and keeping the
// table's order.
TutorialInfo LessonPages() {
    TutorialInfo info;
    for (const LessonPage& page : kPages) {
        TutorialInfoItem item;
        item.State = page.state;
        item.Content = page.text;
        item.object_sprite = MakeEmojiSprite(std::string("Lesson ") + page.glyph, page.glyph);
        info.dataArray.push_back(std::move(item));
    }
    return info;
}

// The shade over the board for tile lessons, a world picture between the board and the lesson
// tiles.
GameObject& BuildBoardShade() {
    // Made without a parent, so it is not part of the overlay's tree: hiding the root does not
    // hide it, and it is reached through the manager's boardShade.
    GameObject& shade = GameObject::Create("LessonShade");
    // A tiny sprite stretched a thousandfold covers the view; being one flat colour, it loses
    // nothing by it.
    shade.transform().SetLocalScale({1000, 1000, 1});
    auto& renderer = shade.AddComponent<SpriteRenderer>();
    renderer.sprite = MakeShapeSprite("LessonShade", Sprite::Shape::Rect, {4, 4}, Color::White());
    // The sprite is white so that this tint alone decides the colour and the alpha.
    renderer.color = Color{theme::kDim.r, theme::kDim.g, theme::kDim.b, TutorialManager::kShadeAlpha};
    renderer.sortingLayerName = "UI";
    shade.SetActive(false);
    return shade;
}

void AddStar(RectTransform& panel, Vec2 anchor, Vec2 position, float size) {
    Image& star = AddIcon("Star", panel, anchor, position, size, "⭐");
    star.gameObject().AddComponent<tutorialstarAnim>();
}

GameObject& BuildOverlay(Transform* parent) {
    GameObject& root = GameObject::Create("TutorialManager", parent, true);
    // Off while the parts are added, so that nothing in the tree runs or shows with its references
    // still empty.
    root.SetActive(false);
    RectOf(root).StretchToParent();
    Canvas& canvas = root.AddComponent<Canvas>();
    // Sorts the canvas by its own layer instead of its parent's.
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "UI";

    GameObject& popup = GameObject::Create("Popup", &root.transform(), true);
    RectOf(popup).StretchToParent();
    GameObject& shadeObject = GameObject::Create("Shade", &popup.transform(), true);
    RectOf(shadeObject).StretchToParent();
    Image& shade = shadeObject.AddComponent<Image>();
    // Starts fully transparent, in the dim colour already, so only the alpha has to change to
    // darken the screen.
    shade.color = Color{theme::kDim.r, theme::kDim.g, theme::kDim.b, 0};
    shade.raycastTarget = false;

    GameObject& lesson = GameObject::Create("Lesson", &popup.transform(), true);
    RectOf(lesson).StretchToParent();
    auto& presenter = lesson.AddComponent<InGameTutorial1>();

    RectTransform& panel = UiElement("Panel", lesson.transform(), {0.5f, 0.5f}, {0, 0}, kPanelSize);
    Image& card = panel.gameObject().AddComponent<Image>();
    // Drawn at a quarter of the panel's size, 235 by 100 for 940 by 400, and stretched by the
    // image.
    card.sprite = MakeShapeSprite("LessonCard", Sprite::Shape::RoundedRect, kPanelSize * 0.25f, theme::kCard,
                                  theme::kOutline, 2, theme::kCardShade, theme::kCardRadius);
    card.raycastTarget = false;
    // Measured from the panel's left edge, the picture spans 55 to 285 and the text 320 to 880,
    // which leaves 35 between them and 60 at the right.
    Image& picture = AddIcon("Picture", panel, {0, 0.5f}, {170, 20}, kPictureSize, "👆");
    Text& text = AddText(UiElement("Text", panel, {0, 0.5f}, {600, 20}, {560, 300}), "", theme::kBodySize, theme::kInk,
                         false, Text::Alignment::Left);
    text.raycastTarget = false;
    AddStar(panel, {0, 1}, {30, -20}, 64);
    AddStar(panel, {1, 0}, {-36, 28}, 48);
    Button& close = AddAction("Close", panel, {0, -200}, "Got it!", true, {360, 110});

    RectTransform& hand = UiElement("Hand", lesson.transform(), {0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize});
    // Set right of and below the hand's centre, so that the raised fingertip, not the middle of
    // the drawing, lies near the point the hand is moved to.
    Image& handPicture = AddIcon("Picture", hand, {0.5f, 0.5f}, {40, -60}, kHandSize, "👆");
    hand.gameObject().SetActive(false);

    GameObject& press = GameObject::Create("LessonPress", &lesson.transform(), true);
    Image& glow = press.AddComponent<Image>();
    // A clear fill with only an outline makes a ring, so what lies under it stays visible.
    glow.sprite = MakeShapeSprite("LessonGlow", Sprite::Shape::Circle, {75, 75}, Color::Clear(), theme::kChosen, 8);
    press.AddComponent<Button>();
    // This Manager is the presenter, while the presenter's own Manager, set below, is the
    // TutorialManager.
    press.AddComponent<InGameTutorialRay>().Manager = &presenter;
    press.SetActive(false);

    auto& manager = root.AddComponent<TutorialManager>();
    manager.inGameTutorial1 = &presenter;
    manager.black = &shade;
    manager.popup = &popup;
    manager.boardShade = &BuildBoardShade();
    manager.info = LessonPages();
    manager.arrowSprite = MakeEmojiSprite("Lesson pointer", "👇");

    presenter.Manager = &manager;
    presenter.content = &text;
    presenter.popup = &panel;
    presenter.object_image = &picture;
    presenter.hand = &hand;
    presenter.handSprite = handPicture.sprite;
    presenter.close = &close.gameObject();
    presenter.pressArea = &press;
    // The panel stands over the top of the board for tile lessons, over the booster bar for the
    // boosters and in the middle for a notice.
    presenter.tilePanelPos = {0, 620};
    // A second place for tile lessons, below the middle: the 400 high panel spans -450 to -50
    // here, against 420 to 820 at the upper one.
    presenter.tileLowPanelPos = {0, -250};
    presenter.boosterPanelPos = {0, -60};
    presenter.noticePanelPos = {0, 0};
    // The listener holds a Ref and tests it, so a press after the presenter is gone does nothing.
    Ref<InGameTutorial1> self(presenter);
    close.onClick.AddListener([self] {
        if (self) self->closeBtnClick();
    });
    // Hidden before the root comes on, so the manager becomes active while the lesson itself stays
    // out of sight.
    lesson.SetActive(false);
    root.SetActive(true);
    return root;
}

}  // namespace

void RegisterLessonOverlay() { Resources::Register(std::string(GlobalInfo::Tutorial), BuildOverlay); }

}  // namespace tt
