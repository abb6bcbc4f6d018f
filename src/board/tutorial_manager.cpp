/*
 * Runs the in-game lessons from the level check to the record that a lesson is done.
 * CheckInGameTutorial picks the lesson of the current level, creates the overlay if needed and
 * starts a delayed coroutine, which asks the presenter to show tile steps, a booster pointer or a
 * notice. The static instance and the overlay's state tell later calls that a lesson is already up
 * or waiting. Finish records the lesson before the overlay goes, and disabling the presenter gives
 * the board its taps back. A booster lesson also borrows a button from another canvas, which has
 * to be released separately.
 */
#include "board/tutorial_manager.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/booster_counter.hpp"
#include "board/levels.hpp"
#include "board/tile.hpp"
#include "board/tutorial_items.hpp"
#include "flow/board_control.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

constexpr float kPanelEntrance = 0.3f;
constexpr float kHandStep = 0.5f;
// Covers both strokes of the hand, out and back at 0.5 s each, plus 0.1 s of rest. A pause shorter
// than 1.0 would start the next move while the last one is still returning.
constexpr double kHandPause = 1.1;
constexpr float kPointerBob = 0.5f;
// Half a tile's height and a little more, in the tile's own units.
constexpr float kTileClearance = 0.55f;

// The booster of a booster lesson: its button's path, the key that lets the button respond, and
// the booster itself.
struct BoosterLesson {
    TutorialState state;
    const char* buttonPath;
    std::string_view unlockKey;
    BOOSTER_TYPE booster;
};

constexpr BoosterLesson kBoosterLessons[] = {
    {TutorialState::BoosterShuffle, "CanvasButtons/Boosters/ShuffleButton", stored_keys::kShuffleUnlock,
     BOOSTER_TYPE::SHUFFLE_BOOSTER},
    {TutorialState::BoosterUndo, "CanvasButtons/Boosters/UndoButton", stored_keys::kUndoUnlock,
     BOOSTER_TYPE::UNDO_BOOSTER},
    {TutorialState::BoosterHint, "CanvasButtons/Boosters/HintButton", stored_keys::kHintUnlock,
     BOOSTER_TYPE::HINT_BOOSTER},
};

const BoosterLesson* BoosterLessonOf(TutorialState state) {
    for (const BoosterLesson& lesson : kBoosterLessons)
        if (lesson.state == state) return &lesson;
    return nullptr;
}

// The booster's button may respond from now on, whether or not its lesson can be shown.
void UnlockBooster(const BoosterLesson& lesson) {
    // The key is stored before the button is refreshed, so a refresh that reads it finds the new
    // value.
    PlayerPrefs::SetInt(lesson.unlockKey, 1);
    PlayerPrefs::Save();
    if (auto* control = BoardControl::instance.Get()) control->RefreshBoosterButton(lesson.booster);
}

void SetBoardTaps(bool enabled) {
    const auto* atc = AllTileController::instance.Get();
    if (!atc) return;
    for (const Ref<Tile>& tile : atc->tiles_on_board)
        if (tile)
            if (Collider2D* collider = tile->TapCollider()) collider->SetEnabled(enabled);
}

std::string LessonName(TutorialState state) {
    const LessonRow* row = LessonOfState(state);
    return row ? std::string(row->name) : "None";
}

}  // namespace

// Instantiating the prefab is expected to run Awake, which fills instance. That is why instance is
// tested again after the overlay is made: if it is still empty, the prefab carries no manager and
// the new object is destroyed.
TutorialManager* TutorialManager::I() {
    if (instance) return instance.Get();
    RectTransform* ui = CanvasManager::IsInstanceValid() ? CanvasManager::UIRectTrans() : nullptr;
    if (!ui) return nullptr;
    GameObject* overlay = Instantiate(GlobalInfo::Tutorial, ui);
    if (!overlay) return nullptr;
    if (auto* lm = LevelManager::Instance.Get()) lm->tutorialObject = overlay;
    if (!instance) {
        Log::Error("lesson overlay: '", GlobalInfo::Tutorial, "' has no TutorialManager");
        Destroy(*overlay);
        return nullptr;
    }
    return instance.Get();
}

void TutorialManager::Awake() {
    instance = this;
    if (popup) popup->SetActive(false);
}

void TutorialManager::OnDestroy() {
    // A newer overlay may already have registered itself, so the static reference is cleared only
    // when it still points here. The board shade is destroyed explicitly along with the overlay.
    if (instance.Get() == this) instance = nullptr;
    if (boardShade) Destroy(*boardShade);
}

void TutorialManager::CheckInGameTutorial(float delay) {
    GameData* data = GameData::Instance();
    if (!data) return;
    const LessonRow* row = LessonOfLevel(data->CurLevelIndex());
    if (!row) return;
    if (!row->checkKey.empty()) {
        // Written before the done check, so the key is stored even when the lesson was finished
        // earlier or its overlay cannot be made.
        PlayerPrefs::SetInt(row->checkKey, 1);
        PlayerPrefs::Save();
    }
    if (data->IsDoneTutorialState(row->state)) return;
    // Level 7 asks on every take until its lesson is done: one showing at a time.
    if (const TutorialManager* current = Current(); current && current->state == row->state) return;
    TutorialManager* manager = I();
    if (!manager) {
        Log::Warning("lesson ", LessonName(row->state), " of level ", row->levelNumber,
                     " skipped: the lesson overlay cannot be made");
        // A booster lesson that cannot be shown still unlocks its booster; otherwise the button
        // would stay locked for want of an overlay.
        if (const BoosterLesson* booster = BoosterLessonOf(row->state)) UnlockBooster(*booster);
        return;
    }
    // Set before the coroutine starts, so that a second check made during the delay sees this
    // lesson as current and returns instead of queueing another showing.
    manager->state = row->state;
    manager->StartCoroutine(manager->ShowAfter(delay, row->state));
}

Coroutine TutorialManager::ShowAfter(float delay, TutorialState lesson) {
    if (delay > 0) co_await WaitForSeconds(delay);
    // Show reports failure when the lesson's tiles or button are missing. The overlay is then
    // dropped without marking the lesson done, so a later check can try again, and a booster is
    // unlocked all the same.
    if (!inGameTutorial1 || !inGameTutorial1->Show(lesson)) {
        if (!inGameTutorial1) Log::Warning("lesson ", LessonName(lesson), " skipped: the overlay has no presenter");
        if (const BoosterLesson* booster = BoosterLessonOf(lesson)) UnlockBooster(*booster);
        Destroy(gameObject());
        instance = nullptr;
    }
}

bool TutorialManager::TileLessonRunning() {
    const GameData* data = GameData::Instance();
    const TutorialManager* manager = Current();
    if (!data || !manager || manager->state == TutorialState::None) return false;
    // The state is already set while the lesson waits out its delay, so this can be true before
    // the panel appears.
    const LessonRow* row = LessonOfLevel(data->CurLevelIndex());
    return row && row->kind == TutorialKind::TileSteps && !data->IsDoneTutorialState(manager->state);
}

void TutorialManager::ShowPopup() {
    if (popup && popup->activeSelf()) return;
    if (black) {
        // The shade starts taking presses at once, although it fades in from clear. ShowTileSteps
        // later reverses this for lessons played on the board itself.
        black->raycastTarget = true;
        black->color.a = 0;
        DOFade(*black, kShadeAlpha, kShadeFade);
    }
    // The presenter is switched off here and on again by Show. On a first showing _isShow is still
    // false, so its OnDisable does nothing.
    if (inGameTutorial1) inGameTutorial1->gameObject().SetActive(false);
    if (popup) popup->SetActive(true);
}

void TutorialManager::EnableRequireTiles() { SetBoardTaps(true); }

void TutorialManager::HoldBoardForLesson() {
    const TutorialManager* manager = Current();
    const InGameTutorial1* lesson = manager ? manager->inGameTutorial1.Get() : nullptr;
    const LessonRow* row = lesson && lesson->_isShow ? LessonOfState(lesson->state) : nullptr;
    if (!row) return;
    // Booster and notice lessons hold the whole board, while a tile lesson reapplies its step. The
    // CurrentStep test matters: past the last step, ChangeItemLayer would finish the lesson
    // instead of holding the board.
    if (row->kind != TutorialKind::TileSteps)
        SetBoardTaps(false);
    else if (lesson->TutorialItems && lesson->TutorialItems->CurrentStep())
        lesson->TutorialItems->ChangeItemLayer();
}

void TutorialManager::Finish() {
    // Recorded first, while the state is at hand. The static reference is then cleared without
    // waiting for the destruction, so Current() stops returning this overlay immediately. The
    // level manager's reference is cleared only if it names this same object.
    if (GameData* data = GameData::Instance(); data && state != TutorialState::None) data->AddDoneTutorial(state);
    Log::Info("lesson ", LessonName(state), " done");
    if (instance.Get() == this) instance = nullptr;
    if (auto* lm = LevelManager::Instance.Get(); lm && lm->tutorialObject.Get() == &gameObject())
        lm->tutorialObject = nullptr;
    Destroy(gameObject());
}

// Does the setup shared by all lessons, then branches on the row's kind, whose handler decides the
// result. A lesson without an info page still runs, with empty text and no picture. The overlay's
// popup must be up before the presenter is activated, because ShowPopup deactivates the presenter.
bool InGameTutorial1::Show(TutorialState lesson) {
    const LessonRow* row = LessonOfState(lesson);
    if (!row || !Manager) return false;
    state = lesson;
    const TutorialInfoItem* item = Manager->info.Find(lesson);
    Manager->state = lesson;
    Manager->ShowPopup();

    gameObject().SetActive(true);
    _isShow = true;
    if (popup) {
        // Starting from zero scale lets the tween grow the panel to 1. PlacePanelClearOf has to
        // allow for this when it measures the panel.
        popup->SetLocalScale(Vec3{0, 0, 0});
        DOScale(*popup, 1.0f, kPanelEntrance).SetEase(Ease::OutBack);
        popup->gameObject().SetActive(true);
    }
    if (content) content->text = item ? item->Content : std::string();
    if (object_image) object_image->sprite = item ? item->object_sprite : nullptr;
    // Ends a tween left on the hand, such as the endless bob of a booster lesson, before the hand
    // is placed again.
    if (hand) DOTween::Kill(*hand);
    if (close) close->SetActive(false);

    switch (row->kind) {
        case TutorialKind::TileSteps: return ShowTileSteps();
        case TutorialKind::Booster: return ShowBooster();
        case TutorialKind::Notice: ShowNotice(); return true;
    }
    return false;
}

bool InGameTutorial1::ShowTileSteps() {
    const Levels* level = Levels::instance.Get();
    auto* items = level ? level->GetComponent<tt::TutorialItems>() : nullptr;
    // Rejecting a missing or empty step here also guarantees that the ChangeItemLayer call below
    // applies a step rather than ending the lesson.
    if (!items || !items->CurrentStep() || items->CurrentStep()->tutorialItems.empty()) {
        Log::Warning("lesson ", LessonName(state), " skipped: level ", LessonOfState(state)->levelNumber,
                     items ? " has no tiles in its current step" : " has no lesson steps on its board");
        return false;
    }
    TutorialItems = items;
    PlacePanelClearOf(items->CurrentStep()->tutorialItems);
    // The lesson tiles are lifted above the board's shade; the screen shade stays clear so that the
    // board takes the taps.
    if (Manager->black) {
        // ShowPopup has just begun fading this shade in. Without the kill, that tween would go on
        // raising the alpha after it is set to 0.
        DOTween::Kill(*Manager->black);
        Manager->black->color.a = 0;
        Manager->black->raycastTarget = false;
    }
    if (Manager->boardShade) Manager->boardShade->SetActive(true);
    items->ChangeItemLayer();
    // Markers go on for the tiles of every step, not just the current one.
    for (const TutorialItemList& step : items->tutorialSteps)
        for (const Ref<Tile>& tile : step.tutorialItems)
            if (tile && tile->tutorialObject) tile->tutorialObject->SetActive(true);
    if (hand) {
        hand->gameObject().SetActive(true);
        if (auto* picture = hand->childCount() > 0 ? hand->GetChild(0)->gameObject().GetComponent<Image>() : nullptr)
            picture->sprite = handSprite;
        // The rest position must be read before the walk starts, since HandAnim returns the hand
        // to it after each tile.
        actualHandPos = hand->position();
    }
    UpdateListForTutorial();
    return true;
}

// Tries the normal position first, then moves the panel to the low one if the top of a tile rises
// above the panel's bottom edge. For example, at 100 pixels per unit and tile scale 1.45 the
// clearance is 0.55 * 100 * 1.45 = 79.75, so a tile centred at y 900 reaches 979.75 and conflicts
// with a panel bottom at 950. One such tile is enough.
void InGameTutorial1::PlacePanelClearOf(const std::vector<Ref<Tile>>& tiles) {
    if (!popup) return;
    popup->anchoredPosition = tilePanelPos;
    const Camera* camera = Camera::main(world());
    if (!camera) return;
    // Measured at its full size: the entrance grows it from nothing.
    const Vec3 scale = popup->localScale();
    // The panel may be at scale zero here, where its corners would coincide. It is measured at
    // full size and its scale put back, so the entrance tween carries on from the same value.
    popup->SetLocalScale(Vec3::One());
    popup->ForceUpdateRectTransforms();
    const float panelBottom = popup->GetWorldCorners()[0].y;
    popup->SetLocalScale(scale);
    for (const Ref<Tile>& tile : tiles) {
        if (!tile) continue;
        const float top = camera->WorldToScreenPoint(tile->transform().position()).y +
                          kTileClearance * camera->pixelsPerUnit() * tile->transform().lossyScale().y;
        if (top > panelBottom) {
            popup->anchoredPosition = tileLowPanelPos;
            return;
        }
    }
}

BOOSTER_TYPE InGameTutorial1::LessonBooster() const {
    const BoosterLesson* lesson = BoosterLessonOf(state);
    return lesson ? lesson->booster : BOOSTER_TYPE::NONE;
}

bool InGameTutorial1::ShowBooster() {
    const BoosterLesson* lesson = BoosterLessonOf(state);
    GameObject* button = lesson ? World::Current().Find(lesson->buttonPath) : nullptr;
    if (!button) {
        Log::Warning("lesson ", LessonName(state), " skipped: no booster button at '",
                     lesson ? lesson->buttonPath : "", "'");
        return false;
    }
    // Unlocked as soon as the button is found, so the booster stays available even if the lesson
    // is never completed.
    UnlockBooster(*lesson);
    BoosterButtonReference = button;
    // The button draws above the shade, and a press area over it takes the press.
    Canvas& own = button->AddComponent<Canvas>();
    own.overrideSorting = true;
    own.sortingLayerName = "Tutorial";
    canvas = &own;
    if (pressArea) {
        auto& area = static_cast<RectTransform&>(pressArea->transform());
        // The press area now hangs under the button instead of the overlay, so destroying the
        // overlay does not remove it. ReleaseButton has to do that.
        area.SetParent(&button->transform(), false);
        area.StretchToParent();
        area.SetAsLastSibling();
        pressArea->SetActive(true);
    }
    if (popup) popup->anchoredPosition = boosterPanelPos;
    if (hand) {
        hand->gameObject().SetActive(true);
        if (auto* picture = hand->childCount() > 0 ? hand->GetChild(0)->gameObject().GetComponent<Image>() : nullptr) {
            picture->sprite = Manager->arrowSprite;
            picture->preserveAspect = true;
        }
        auto& buttonRect = static_cast<RectTransform&>(button->transform());
        buttonRect.ForceUpdateRectTransforms();
        // The hand is first set on the button in world space, then shifted in its own anchored
        // units. With the default posRef it rests 190 units above the button.
        hand->SetPosition(button->transform().position());
        hand->ForceUpdateRectTransforms();
        hand->anchoredPosition = hand->anchoredPosition + posRef;
    }
    HandAnimForBooster();
    DisableBoardTaps();
    return true;
}

void InGameTutorial1::ShowNotice() {
    if (close) close->SetActive(true);
    if (popup) popup->anchoredPosition = noticePanelPos;
    if (hand) hand->gameObject().SetActive(false);
    DisableBoardTaps();
}

void InGameTutorial1::DisableBoardTaps() { SetBoardTaps(false); }

void InGameTutorial1::HandAnim(int index, Vec3 position) {
    (void)index;
    if (!hand) return;
    // The second stroke runs from a callback that may outlive the hand, so it holds a Ref to test
    // and its own copy of the rest position.
    Ref<RectTransform> moving(*hand);
    const Vec3 rest = actualHandPos;
    DOMove(*hand, position, kHandStep).OnComplete([moving, rest] {
        if (moving) DOMove(*moving, rest, kHandStep);
    });
}

void InGameTutorial1::HandAnimForBooster() {
    if (!hand) return;
    const Vec2 at = hand->anchoredPosition;
    // Loops without end between the rest and endValue above it: with the defaults, from 190 to 240
    // units over the button. The height is read here, so the hand must be placed before this call.
    DOAnchorPos(*hand, {at.x, at.y + endValue}, kPointerBob).SetLoops(-1, LoopType::Yoyo);
}

// Repeats the walk over the current step until no step or no tiles remain. Each round works on a
// copy of the list, so tiles taken during a pause do not disturb the index. The copy is non-empty
// and its first tile is still in the step when the round begins, so a round reaches at least one
// wait and the outer loop cannot spin without yielding.
Coroutine InGameTutorial1::StartTutorailAnimOnRemaningItem() {
    while (TutorialItems) {
        TutorialItemList* step = TutorialItems->CurrentStep();
        if (!step || step->tutorialItems.empty()) co_return;
        const std::vector<Ref<Tile>> tiles = step->tutorialItems;
        const Camera* camera = Camera::main(world());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // A tile taken during the walk has left the step; past the last step the walk is over.
            const TutorialItemList* now = TutorialItems->CurrentStep();
            if (!now) co_return;
            if (std::find(now->tutorialItems.begin(), now->tutorialItems.end(), tiles[i]) == now->tutorialItems.end())
                continue;
            if (tiles[i] && camera)
                HandAnim(static_cast<int>(i), camera->WorldToScreenPoint(tiles[i]->transform().position()));
            co_await WaitForSeconds(kHandPause);
            // The level's component may have gone during the wait, so it is tested before the next
            // pass reads it.
            if (!TutorialItems) co_return;
        }
    }
}

void InGameTutorial1::UpdateListForTutorial() {
    // The old walk is stopped first; two running together would pull the same hand toward
    // different tiles.
    StopCoroutine(m_walk);
    m_walk = StartCoroutine(StartTutorailAnimOnRemaningItem());
}

void InGameTutorial1::closeBtnClick() {
    if (auto* sound = SoundController::I.Get()) sound->PlaySoundEffect(sound->clickOnClose, 0.1f);
    if (Manager) Manager->Finish();
}

// Acts for booster lessons alone. The button is released first, then the booster's effect is
// started directly on the tile controller, and finally the lesson is recorded. Without a tile
// controller the effect is skipped but the lesson still ends.
void InGameTutorial1::BackToOriginalState() {
    const LessonRow* row = LessonOfState(state);
    if (!row || row->kind != TutorialKind::Booster) return;
    ReleaseButton();
    auto* gm = GameManager::instance.Get();
    auto* atc = AllTileController::instance.Get();
    // No booster is pending, so the board spends none when the effect ends.
    if (gm) gm->booster = BOOSTER_TYPE::NONE;
    if (atc) switch (LessonBooster()) {
            case BOOSTER_TYPE::SHUFFLE_BOOSTER: atc->ShuffleAllTile(); break;
            case BOOSTER_TYPE::UNDO_BOOSTER: atc->Undo_last_move(); break;
            case BOOSTER_TYPE::HINT_BOOSTER: atc->SelectHintBooster2(); break;
            case BOOSTER_TYPE::NONE: break;
        }
    if (Manager) Manager->Finish();
}

void InGameTutorial1::OnDisable() {
    // Only a presenter that was showing a lesson restores the taps, so switching off an idle one
    // leaves the board as it was.
    if (!_isShow) return;
    _isShow = false;
    StopCoroutine(m_walk);
    SetBoardTaps(true);
}

void InGameTutorial1::OnDestroy() { ReleaseButton(); }

void InGameTutorial1::ReleaseButton() {
    // Clearing both references makes a second call harmless, which happens when
    // BackToOriginalState releases the button and OnDestroy follows.
    if (pressArea) Destroy(*pressArea);
    if (canvas) Destroy(*canvas);
    pressArea = nullptr;
    canvas = nullptr;
}

void InGameTutorialRay::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    // The listener keeps a Ref instead of a bare this, and checks both it and the presenter, so a
    // press arriving after either has gone does nothing.
    Ref<InGameTutorialRay> self(this);
    button->onClick.AddListener([self] {
        if (self && self->Manager) self->Manager->BackToOriginalState();
    });
}

}  // namespace tt
