/*
 * Turns a press on a booster button into a use of that booster, a purchase offer or an explanation
 * of the lock. A press goes through the lock check, then the stored count, and with stock left
 * reaches the board controller, which carries out the effect. The game manager's `booster` field
 * is the shared state: it names the booster being carried out, and all buttons read and write it.
 * Redrawing runs apart from presses, whenever the stored counts change or a game starts.
 */
#include "board/booster_counter.hpp"

#include <string>
#include <string_view>

#include "board/all_tile_controller.hpp"
#include "flow/game_controller.hpp"
#include "flow/game_data.hpp"
#include "common/stored_keys.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "services/analytics_events.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tt {
namespace {

// NONE has no key, and CheckLockUnlock then leaves the button as it was.
std::string_view UnlockKey(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::UNDO_BOOSTER: return stored_keys::kUndoUnlock;
        case BOOSTER_TYPE::HINT_BOOSTER: return stored_keys::kHintUnlock;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER: return stored_keys::kShuffleUnlock;
        case BOOSTER_TYPE::NONE: break;
    }
    return {};
}

// A null reference is skipped, so a button may be set up without some of its parts.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void BoosterCounter::Awake() {
    UpdateAmount();
    m_button = GetComponent<Button>();
    // The listener holds a Ref and tests it, so a click that arrives after the counter is gone
    // does nothing.
    Ref<BoosterCounter> self(this);
    if (m_button)
        m_button->onClick.AddListener([self] {
            if (self) self->OnBoosterClick();
        });
    CheckLockUnlock();
}

void BoosterCounter::Start() {
    board = GameManager::instance;
    Ref<BoosterCounter> self(this);
    auto redraw = [self] {
        if (self) self->UpdateAmount();
    };
    Listen(GameData::OnNumBoosterChanged, redraw);
    Listen(GameController::OnGameStarted, redraw);
    UpdateAmount();
}

const char* BoosterCounter::BoosterName(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::HINT_BOOSTER: return "HINT_BOOSTER";
        case BOOSTER_TYPE::UNDO_BOOSTER: return "UNDO_BOOSTER";
        case BOOSTER_TYPE::SHUFFLE_BOOSTER: return "SHUFFLE_BOOSTER";
        case BOOSTER_TYPE::NONE: break;
    }
    return "NONE";
}

void BoosterCounter::SetPressable(bool pressable) {
    if (m_button) m_button->interactable = pressable;
}

void BoosterCounter::OnBoosterClick() {
    if (!isUnlock) {
        ExplainLock();
        return;
    }
    // Start may have run before a manager existed, so the lookup is repeated here.
    if (!board) board = GameManager::instance;
    if (!board) return;
    // Must run before _curBooster is overwritten, since it compares with the button pressed
    // previously. With undo pending and hint pressed, the undo is dropped here and ClickDone
    // starts the hint in the same press.
    if (_curBooster && _curBooster.Get() != this) board->booster = BOOSTER_TYPE::NONE;
    _curBooster = this;
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    const GameData* data = GameData::Instance();
    // With no player record the count stays 0, so the press leads to the purchase popup.
    int count = 0;
    switch (_boosterType) {
        case BOOSTER_TYPE::SHUFFLE_BOOSTER: count = data ? data->NumberOfShuffleBooster() : 0; break;
        case BOOSTER_TYPE::UNDO_BOOSTER: count = data ? data->NumberOfUndoBooster() : 0; break;
        case BOOSTER_TYPE::HINT_BOOSTER: count = data ? data->NumberOfSHintBooster() : 0; break;
        case BOOSTER_TYPE::NONE: return;
    }
    if (count <= 0)
        ShowBuyPopup();
    else
        ClickDone();
}

void BoosterCounter::ClickDone() {
    if (!board) return;
    // A booster still pending here turns the press into a cancel: it is cleared and nothing new
    // starts.
    if (board->booster != BOOSTER_TYPE::NONE) {
        board->booster = BOOSTER_TYPE::NONE;
        return;
    }
    // Disabled before the effect starts, so a second press cannot start it twice; the controller's
    // BoosterUseDone enables the buttons again.
    SetPressable(false);
    board->booster = _boosterType;
    if (auto* analytics = AnalyticsEvents::instance.Get()) analytics->UseBooster(BoosterName(_boosterType));
    auto* atc = AllTileController::instance.Get();
    const auto* gm = board.Get();
    switch (_boosterType) {
        case BOOSTER_TYPE::HINT_BOOSTER:
            // With an empty tray no effect runs that would end by enabling the button, so it is
            // enabled here; undo does the same when no take is recorded.
            if (atc && gm->bottomTileHolder && gm->bottomTileHolder->transform().childCount() > 0)
                atc->SelectHintBooster2();
            else
                SetPressable(true);
            break;
        case BOOSTER_TYPE::UNDO_BOOSTER:
            if (atc && !atc->UndoTileList.empty())
                atc->Undo_last_move();
            else
                SetPressable(true);
            break;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER:
            if (atc) atc->ShuffleAllTile();
            break;
        case BOOSTER_TYPE::NONE: break;
    }
}

void BoosterCounter::ShowBuyPopup() {
    // Set before the popup is pushed, so the choice is already in place when it opens.
    if (board) board->wantToBuyBooster = _boosterType;
    CanvasManager::Push(GlobalInfo::UIBuyBoosterPopup);
}

// Gives 0 without game data or for NONE, and the label then reads "Lv 0".
int BoosterCounter::UnlockLevel() const {
    const GameData* data = GameData::Instance();
    if (!data) return 0;
    switch (_boosterType) {
        case BOOSTER_TYPE::UNDO_BOOSTER: return data->Data.UnlockAtUndoBooster;
        case BOOSTER_TYPE::HINT_BOOSTER: return data->Data.UnlockAtHintBooster;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER: return data->Data.UnlockAtShuffleBooster;
        case BOOSTER_TYPE::NONE: break;
    }
    return 0;
}

void BoosterCounter::ExplainLock() {
    if (!lockLine) return;
    const char* name = _boosterType == BOOSTER_TYPE::UNDO_BOOSTER      ? "Undo"
                       : _boosterType == BOOSTER_TYPE::SHUFFLE_BOOSTER ? "Shuffle"
                                                                       : "Hint";
    lockLine->text = std::string(name) + " opens with its lesson on level " + std::to_string(UnlockLevel());
    Show(lockLineCard, true);
    // The timer keeps its own reference to the card, so hiding it does not depend on this counter.
    Ref<GameObject> card = lockLineCard;
    // Drops the timer of an earlier press, so each press gets the full time: pressed at 0 s and
    // again at 2 s, the line hides at 4.5 s, not 2.5 s.
    CancelInvoke("HideLockLine");
    Invoke("HideLockLine", [card] { Show(card, false); }, kLockLineSeconds);
}

bool BoosterCounter::viewIcon(int booster) { return PlayerPrefs::GetInt(stored_keys::ViewOn(booster)) == 1; }

void BoosterCounter::UpdateAmount() {
    const GameData* data = GameData::Instance();
    bool unlocked = false;
    int count = 0;
    switch (_boosterType) {
        case BOOSTER_TYPE::UNDO_BOOSTER:
            // Undo and hint count as unlocked in two ways: the player record says so and the
            // matching "viewOn" key is 1, or the stored unlock key is 1 by itself.
            unlocked = (data && data->isUndoBoosterUnlock() && viewIcon(1)) ||
                       PlayerPrefs::GetInt(stored_keys::kUndoUnlock) == 1;
            count = data ? data->NumberOfUndoBooster() : 0;
            break;
        case BOOSTER_TYPE::HINT_BOOSTER:
            unlocked = (data && data->isHintBoosterUnlock() && viewIcon(3)) ||
                       PlayerPrefs::GetInt(stored_keys::kHintUnlock) == 1;
            count = data ? data->NumberOfSHintBooster() : 0;
            break;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER:
            unlocked = data && data->isShuffleBoosterUnlock();
            count = data ? data->NumberOfShuffleBooster() : 0;
            break;
        case BOOSTER_TYPE::NONE: break;
    }
    Show(lockObject, !unlocked);
    Show(textObjectParent, unlocked);
    // The plus needs both conditions, so a locked booster with a count of 0 shows just its
    // padlock.
    Show(plusObject, unlocked && count <= 0);
    if (unlocked && _txtAmount) _txtAmount->text = std::to_string(count);
    if (lockLevel) lockLevel->text = "Lv " + std::to_string(UnlockLevel());
    CheckLockUnlock();
}

void BoosterCounter::CheckLockUnlock() {
    const std::string_view key = UnlockKey(_boosterType);
    // Only ever raises the flag: a key that no longer reads 1 does not lock the button again.
    if (!key.empty() && PlayerPrefs::GetInt(key) == 1) isUnlock = true;
}

}  // namespace tt
