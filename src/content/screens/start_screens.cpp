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

// A pre-level booster's switch: its emoji on a round face, with the highlight ring (child 0)
// shown while it is chosen.
Button& AddBoosterToggle(const char* name, Transform& parent, Vec2 at, const std::string& glyph,
                         const std::string& label) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, at, {170, 170});
    rect.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("BoosterFace", Sprite::Shape::Circle, {85, 85}, theme::kBoosterFace, theme::kBoosterRim, 4);
    auto& button = rect.gameObject().AddComponent<Button>();
    RectTransform& ring = UiElement("Chosen", rect, {0.5f, 0.5f}, {0, 0}, {196, 196});
    auto& ringImage = ring.gameObject().AddComponent<Image>();
    ringImage.sprite = MakeShapeSprite("BoosterChosen", Sprite::Shape::Circle, {98, 98}, Color::Clear(), theme::kChosen, 7);
    ringImage.raycastTarget = false;
    AddIcon("Glyph", rect, {0.5f, 0.5f}, {0, 6}, 100, glyph);
    AddLine("Label", rect, {0, -120}, {220, 50}, label, 32, theme::kInkSoft, true);
    return button;
}

template <class Popup>
Popup& BuildStartCard(GameObject& root, float height) {
    auto& popup = root.AddComponent<Popup>();
    popup.UILayer = eUILayer::Popup;
    Text* title = nullptr;
    RectTransform& panel = AddPanel(root, {900, height}, "Level 1", &title);
    popup.TxtLevel = title;
    popup.ButtonClose = &AddCloseButton(panel);
    const float top = height / 2;

    RectTransform& lives = AddInset("Lives", panel, {0, top - 200}, {360, 96});
    AddIcon("Heart", lives, {0.5f, 0.5f}, {-80, 0}, 70, "❤️");
    popup._txtLives = &AddLine("Count", lives, {40, 0}, {140, 80}, "5", 54, theme::kInk, true);

    AddLine("Choose", panel, {0, top - 310}, {820, 60}, "Take a booster into the level", 38, theme::kInkSoft);
    popup.boosterToggles[0] = &AddBoosterToggle("Bomb", panel, {-250, top - 450}, "💣", "Bomb");
    popup.boosterToggles[1] = &AddBoosterToggle("Hat", panel, {0, top - 450}, "🎩", "Hat");
    popup.boosterToggles[2] = &AddBoosterToggle("RemoveOneType", panel, {250, top - 450}, "🧹", "Sweep");

    popup.ButtonPlay = &AddAction("Play", panel, {0, -top + 170}, "Play");
    popup._txtNoLives = &AddLine("NoLives", panel, {0, -top + 70}, {820, 56}, "No lives left: press Play to get more",
                                 36, theme::kWarning, true);
    return popup;
}

GameObject& BuildStart(Transform* parent) {
    GameObject& root = BeginRoot("StartPopup", parent, false);
    BuildStartCard<StartPopup>(root, 900);
    return End(root);
}

GameObject& BuildStartForSpecial(Transform* parent) {
    GameObject& root = BeginRoot("specialLevelSelect", parent, false);
    auto& popup = BuildStartCard<StartPopupforSpecial>(root, 1280);
    Transform& panel = *root.transform().ChildAtPath({0});
    // The story: before and after pictures, the goal, the tiles it is played with.
    RectTransform& story = AddInset("Story", panel, {0, -130}, {780, 300});
    for (auto [name, x, field] : {std::tuple{"Before", -200.0f, &popup.lvl_BeforeImg},
                                  std::tuple{"After", 200.0f, &popup.lvl_AfterImg}}) {
        RectTransform& picture = UiElement(name, story, {0.5f, 0.5f}, {x, 40}, {200, 200});
        auto& image = picture.gameObject().AddComponent<Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        // Drawn once the level's story gives it a picture.
        image.SetEnabled(false);
        *field = &image;
    }
    AddIcon("Arrow", story, {0.5f, 0.5f}, {0, 40}, 110, "➡️");
    popup.levelObjectiveText = &AddLine("Objective", story, {0, -110}, {740, 60}, "", 36, theme::kInk, true);
    for (int i = 0; i < 3; ++i) {
        RectTransform& tile = UiElement(("Tile" + std::to_string(i + 1)).c_str(), panel, {0.5f, 0.5f},
                                        {static_cast<float>(i - 1) * 110, -340}, {90, 90});
        auto& image = tile.gameObject().AddComponent<Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        image.SetEnabled(false);
        popup.tilesUsedImg.push_back(&image);
    }
    return End(root);
}

}  // namespace

void RegisterStartScreens() {
    Resources::Register(std::string(GlobalInfo::UIStartPopup), BuildStart);
    Resources::Register(std::string(GlobalInfo::UIStartPopupForSpecial), BuildStartForSpecial);
}

}  // namespace tt
