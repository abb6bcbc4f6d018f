// The start popups of a level: a normal level and a story level.
#include <string>

#include "content/screens/level_screens.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "flow/ui/start_popup.hpp"
#include "flow/ui/start_popupfor_special.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

constexpr float kToggleSize = 170;
constexpr float kTogglePitch = 250;
// The boosters' names hang under their faces: the row after them keeps clear of them.
constexpr float kUnderNames = 45;

// A pre-level booster's switch: its emoji on a round face, with the highlight ring (child 0)
// shown while it is chosen, and its name under it.
Button& AddBoosterToggle(const char* name, Transform& parent, const std::string& glyph, const std::string& label) {
    RectTransform& rect = UiElement(name, parent, {kToggleSize, kToggleSize});
    rect.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "BoosterFace", Sprite::Shape::Circle, {kToggleSize / 2, kToggleSize / 2}, theme::kBoosterFace, theme::kBoosterRim, 4);
    auto& button = rect.gameObject().AddComponent<Button>();
    RectTransform& ring = UiElement("Chosen", rect, Vec2{kToggleSize, kToggleSize} * 1.15f);
    auto& ringImage = ring.gameObject().AddComponent<Image>();
    ringImage.sprite = MakeShapeSprite("BoosterChosen", Sprite::Shape::Circle, ring.sizeDelta * 0.5f, Color::Clear(),
                                       theme::kChosen, 7);
    ringImage.raycastTarget = false;
    RectOf(Icon("Glyph", rect, glyph, 100).gameObject()).anchoredPosition = {0, 6};
    Text& caption = Label("Label", rect, label, TextRole::Caption, {220, 50}, theme::kInkSoft, true);
    // Just under the face.
    RectOf(caption.gameObject()).anchorMin = RectOf(caption.gameObject()).anchorMax = {0.5f, 0};
    RectOf(caption.gameObject()).anchoredPosition = {0, -35};
    return button;
}

// A picture filled in once the level's story gives it one.
Image& AddStoryPicture(const char* name, Transform& parent, float size) {
    RectTransform& picture = UiElement(name, parent, {size, size});
    auto& image = picture.gameObject().AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.SetEnabled(false);
    return image;
}

// The card of both start popups, down to the boosters; the story's rows and the play button follow.
template <class Popup>
Popup& StartRows(Dialog& d) {
    auto& popup = d.root.AddComponent<Popup>();
    popup.UILayer = eUILayer::Popup;
    popup.TxtLevel = d.title;
    popup.ButtonClose = &d.CloseButton();

    RectTransform& lives = d.Inset("Lives", {360, 96});
    Image& heart = Icon("Heart", lives, "❤️", 70);
    popup._txtLives = &Label("Count", lives, "5", TextRole::Number, {140, 80}, theme::kInk, true);
    StackRow::WithGap(0).Add(RectOf(heart.gameObject())).Add(RectOf(popup._txtLives->gameObject())).Place(0);

    d.Line("Choose", "Take a booster into the level", TextRole::Note, theme::kInkSoft);
    StackRow boosters = StackRow::WithPitch(kTogglePitch);
    popup.boosterToggles[0] = &AddBoosterToggle("Bomb", d.card, "💣", "Bomb");
    popup.boosterToggles[1] = &AddBoosterToggle("Hat", d.card, "🎩", "Hat");
    popup.boosterToggles[2] = &AddBoosterToggle("RemoveOneType", d.card, "🧹", "Sweep");
    for (const Ref<Button>& toggle : popup.boosterToggles) boosters.Add(RectOf(toggle->gameObject()));
    d.Add(boosters);
    return popup;
}

GameObject& BuildStart(Transform* parent) {
    Dialog d("StartPopup", parent, theme::CardSize::Wide, "Level 1");
    auto& popup = StartRows<StartPopup>(d);
    popup.ButtonPlay = &HouseButton("Play", d.card, "Play");
    d.Add(RectOf(popup.ButtonPlay->gameObject()), kUnderNames);
    popup._txtNoLives =
        &d.Line("NoLives", "No lives left: press Play to get more", TextRole::Note, theme::kWarning, true);
    return d.End();
}

GameObject& BuildStartForSpecial(Transform* parent) {
    Dialog d("specialLevelSelect", parent, theme::CardSize::Wide, "Level 1");
    auto& popup = StartRows<StartPopupforSpecial>(d);
    // The story: before and after pictures, the goal, the tiles it is played with.
    RectTransform& story = Inset("Story", d.card, {780, 300});
    d.Add(story, kUnderNames);
    popup.lvl_BeforeImg = &AddStoryPicture("Before", story, 200);
    popup.lvl_AfterImg = &AddStoryPicture("After", story, 200);
    Image& arrow = Icon("Arrow", story, "➡️", 110);
    popup.levelObjectiveText = &Label("Objective", story, "", TextRole::Note, {740, 60}, theme::kInk, true);
    StackColumn storyRows(theme::kGap / 2);
    storyRows.Add(StackRow::WithPitch(200)
                      .Add(RectOf(popup.lvl_BeforeImg->gameObject()))
                      .Add(RectOf(arrow.gameObject()))
                      .Add(RectOf(popup.lvl_AfterImg->gameObject())));
    storyRows.Add(RectOf(popup.levelObjectiveText->gameObject()));
    storyRows.Place(storyRows.Height() / 2);
    StackRow tiles = StackRow::WithPitch(110);
    for (int i = 0; i < 3; ++i) {
        Image& tile = AddStoryPicture(("Tile" + std::to_string(i + 1)).c_str(), d.card, 90);
        popup.tilesUsedImg.push_back(&tile);
        tiles.Add(RectOf(tile.gameObject()));
    }
    d.Add(tiles);
    popup.ButtonPlay = &d.Action("Play", "Play");
    popup._txtNoLives =
        &d.Line("NoLives", "No lives left: press Play to get more", TextRole::Note, theme::kWarning, true);
    return d.End();
}

}  // namespace

void RegisterStartScreens() {
    Resources::Register(std::string(GlobalInfo::UIStartPopup), BuildStart);
    Resources::Register(std::string(GlobalInfo::UIStartPopupForSpecial), BuildStartForSpecial);
}

}  // namespace tt
