/*
 * Puts five round buttons in a row along the bottom of the screen and hands them to the game
 * manager. The middle three carry a BoosterCounter, wired here to its lock, count, plus and level
 * objects, and they share one message line for locked boosters. The outer two start hidden;
 * pressing one during play clears its flag in the game manager, calls the board controller and
 * hides the button again. All of it hangs under one bar object, so the BannerFollower on that
 * object moves the whole row together.
 */
#include "content/booster_bar.hpp"

#include <string>

#include "board/all_tile_controller.hpp"
#include "board/booster_counter.hpp"
#include "content/banner_follower.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

using namespace screens;

// The bar fills the strip of the screen under the tray: the world camera shows the tray's lower
// edge at about 8.5% of the screen's height on any shape of screen.
constexpr float kBarTop = 0.083f;
// Diameter in canvas units. On a canvas 1080 units wide, centres 0.19 of the width apart are about
// 205 units apart, which leaves some 55 between neighbours.
constexpr float kButtonSize = 150;

// The disc and rim both button kinds start from. x is a fraction of the bar's width, so the row
// spreads with the screen while the buttons keep their size.
RectTransform& Face(const char* name, Transform& bar, float x, Color fill, Color rim) {
    RectTransform& rect = UiElement(name, bar, {x, 0.5f}, {0, 0}, {kButtonSize, kButtonSize});
    rect.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("BoosterButton", Sprite::Shape::Circle, {kButtonSize / 2, kButtonSize / 2}, fill, rim, 4, rim);
    return rect;
}

// A badge at the button's top-right corner: the count frame or the plus sign.
RectTransform& Badge(const char* name, RectTransform& button, Color fill, const std::string& text, Text** label) {
    // Given in from the corner by 14 units each way, so the badge overlaps the disc.
    RectTransform& badge = UiElement(name, button, {1, 1}, {-14, -14}, {70, 70});
    auto& image = badge.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite("BoosterBadge", Sprite::Shape::Circle, {35, 35}, fill, Color::White(), 3);
    image.raycastTarget = false;
    Text& t = AddText(UiElement("Text", badge, {0.5f, 0.5f}, {0, 2}, {70, 70}), text, 42, theme::kButtonText, true);
    // Callers that never change the text, such as the plus sign, pass null for label.
    if (label) *label = &t;
    return badge;
}

// Builds one counted booster and gives its parts to the BoosterCounter, which shows and hides them
// later. lockLine must be a direct child of its card, because the card is found as its parent.
BoosterCounter& BuildCounter(Transform& bar, const char* name, float x, BOOSTER_TYPE type, const std::string& glyph,
                             Text& lockLine) {
    RectTransform& rect = Face(name, bar, x, theme::kBoosterFace, theme::kBoosterRim);
    GameObject& object = rect.gameObject();
    // Inactive until the last field below is set, so the counter does not become active half
    // wired.
    object.SetActive(false);
    object.AddComponent<Button>();
    AddIcon("Icon", rect, {0.5f, 0.5f}, {0, 0}, 96, glyph);

    RectTransform& lock = UiElement("Lock", rect, {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize});
    auto& shade = lock.gameObject().AddComponent<Image>();
    // An alpha of 0.85 dims the icon but still lets it show through faintly.
    shade.sprite = MakeShapeSprite("BoosterLocked", Sprite::Shape::Circle, {kButtonSize / 2, kButtonSize / 2},
                                   Color{theme::kLocked.r, theme::kLocked.g, theme::kLocked.b, 0.85f});
    // The cover lies over the whole button; it must not take the press, or the button beneath
    // would not get it.
    shade.raycastTarget = false;
    AddIcon("Padlock", lock, {0.5f, 0.5f}, {0, 10}, 72, "🔒");
    Text& level = AddText(UiElement("Level", lock, {0.5f, 0}, {0, 26}, {kButtonSize, 44}), "", 34, theme::kButtonText, true);
    level.raycastTarget = false;

    Text* count = nullptr;
    RectTransform& frame = Badge("Count", rect, theme::kBadge, "0", &count);
    RectTransform& plus = Badge("Plus", rect, theme::kButtonSecond, "+", nullptr);

    auto& counter = object.AddComponent<BoosterCounter>();
    counter._boosterType = type;
    counter.lockObject = &lock.gameObject();
    counter._txtAmount = count;
    counter.textObjectParent = &frame.gameObject();
    counter.plusObject = &plus.gameObject();
    counter.lockLevel = &level;
    counter.lockLine = &lockLine;
    counter.lockLineCard = &lockLine.transform().parent()->gameObject();
    object.SetActive(true);
    return counter;
}

// The line over the bar that says why a locked booster does not respond; hidden until a press.
Text& LockLine(Transform& bar) {
    // A child of the bar, so it rises with the buttons when a banner comes.
    RectTransform& rect = UiElement("LockLine", bar, {0.5f, 1}, {0, 60}, {900, 80});
    auto& back = rect.gameObject().AddComponent<Image>();
    // A quarter of the card's 900 by 80, which keeps its proportions.
    back.sprite = MakeShapeSprite("LockLine", Sprite::Shape::RoundedRect, {225, 20}, theme::kBar, theme::kOutline, 2,
                                  theme::kBar, theme::kBarRadius);
    back.raycastTarget = false;
    Text& text = AddText(UiElement("Text", rect, {0.5f, 0.5f}, {0, 0}, {880, 70}), "", 40, theme::kInk, true);
    text.raycastTarget = false;
    rect.gameObject().SetActive(false);
    return text;
}

// A pre-level booster's button: one use in the level it was chosen for.
GameObject& BuildPreLevelButton(Transform& bar, const char* name, float x, const std::string& glyph, bool bomb) {
    RectTransform& rect = Face(name, bar, x, theme::kChosen, theme::kBoosterRim);
    AddIcon("Icon", rect, {0.5f, 0.5f}, {0, 0}, 96, glyph);
    Button& button = rect.gameObject().AddComponent<Button>();
    // The handler holds a Ref, not a plain reference, so it can test whether the button still
    // exists.
    Ref<GameObject> self(rect.gameObject());
    button.onClick.AddListener([self, bomb] {
        auto* atc = AllTileController::instance.Get();
        auto* gm = GameManager::instance.Get();
        const auto* lm = LevelManager::Instance.Get();
        // Outside play the press is ignored before anything changes, so the booster is not used
        // up.
        if (!atc || !gm || !self || !lm || lm->gameStatus() != GameState::Playing) return;
        if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
        if (bomb) {
            // The choice is cleared before the booster starts, so this use is already spent in the
            // manager's record.
            gm->bombBoosterActive = false;
            atc->SelectBombBooster();
        } else {
            gm->oneTypeRemoveBoosterActive = false;
            atc->SelectOneTileRemoveBooster();
        }
        self->SetActive(false);
    });
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

}  // namespace

void BuildBoosterBar(World& world, GameManager& gm) {
    GameObject& canvasObject = world.CreateObject("CanvasButtons", nullptr, true);
    canvasObject.AddComponent<Canvas>();
    RectTransform& bar = RectOf(GameObject::Create("Boosters", &canvasObject.transform(), true));
    // Stretched between anchors with no extra size: on a canvas 1920 units high, 0.083 gives about
    // 159 units, just enough for the 150-unit buttons.
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, kBarTop};
    bar.sizeDelta = {0, 0};
    bar.gameObject().AddComponent<BannerFollower>();
    gm.boosterPanel = &bar.gameObject();

    gm.bombBoosterBtn = &BuildPreLevelButton(bar, "BombButton", 0.12f, "💣", true);
    // Made before the counters, since each of them is given this same line.
    Text& lockLine = LockLine(bar);
    gm.undo_Booster = &BuildCounter(bar, "UndoButton", 0.31f, BOOSTER_TYPE::UNDO_BOOSTER, "↩️", lockLine);
    gm.shuffle_Booster = &BuildCounter(bar, "ShuffleButton", 0.5f, BOOSTER_TYPE::SHUFFLE_BOOSTER, "🔀", lockLine);
    gm.hint_Booster = &BuildCounter(bar, "HintButton", 0.69f, BOOSTER_TYPE::HINT_BOOSTER, "💡", lockLine);
    gm.oneTypeRemoveBoosterBtn = &BuildPreLevelButton(bar, "RemoveOneTypeButton", 0.88f, "🧹", false);
}

}  // namespace tt
