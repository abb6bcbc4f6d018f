/*
 * Fills a gallery screen from saved keys and answers its buttons. Each enabling runs SetupTileData
 * and then SetupTresureData, which recount what is held, set locks and covers, and write the
 * totals. A tile's click reads its key again and hands the popup a ready-made set of texts and
 * pictures. The arrows change tresure_show, and MoveToPage turns that number into button states
 * and a slide, so a change of page has to go through it.
 */
#include "progression/gallery/tile_lock_unlock.hpp"

#include <algorithm>

#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progression/gallery/tile_info_popup.hpp"

namespace tt {
namespace {

// A key the game stores as 1 once the thing it stands for is had.
bool Holds(std::string_view key) { return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) == 1; }

}  // namespace

void TileLockUnlock::Awake() {
    for (int tileNo = 0; tileNo < gallery::kTileCount; ++tileNo) {
        const Ref<Button>& button = tiles[static_cast<std::size_t>(tileNo)].button;
        if (!button) continue;
        Ref<TileLockUnlock> self(this);
        // The number is captured by value, so each button keeps its own after the loop moves on.
        // The Ref is tested before the call, because the button may outlive this component.
        button->onClick.AddListener([self, tileNo] {
            if (self) self->ClickOnTile(tileNo);
        });
    }
    OnClick(leftButton, *this, &TileLockUnlock::leftClick);
    OnClick(rightButton, *this, &TileLockUnlock::rightClick);
}

void TileLockUnlock::OnEnable() {
    SetupTileData();
    SetupTresureData();
}

void TileLockUnlock::SetupTileData() {
    if (CanvasManager::IsInstanceValid() && CanvasManager::IsSpecificUIShown(GlobalInfo::UITileInfoPopup))
        CanvasManager::Pop(GlobalInfo::UITileInfoPopup);
    // The method runs at each enabling, so the count starts from zero or it would add up from one
    // showing to the next.
    tile_counter = 0;
    for (int tileNo = 0; tileNo < gallery::kTileCount; ++tileNo) {
        GalleryTileView& view = tiles[static_cast<std::size_t>(tileNo)];
        if (view.button) view.button->interactable = true;
        const bool met = Holds(gallery::kTiles[static_cast<std::size_t>(tileNo)].key);
        tile_counter += met ? 1 : 0;
        if (view.TileUnLockBG) view.TileUnLockBG->SetActive(met);
        if (view.TileLock) view.TileLock->SetActive(!met);
    }
    if (tileUnlockCount) tileUnlockCount->text = gallery::OutOf(tile_counter, gallery::kTileCount);

    // MaxLevelPlayed is the highest level opened, so the levels behind the player are one fewer.
    const auto* data = GameData::Instance();
    // A highest level of 8 gives 7 passed. A value of 0, or no GameData, gives -1, which the clamp
    // lifts to 0.
    const int passed = std::clamp((data ? data->MaxLevelPlayed() : 0) - 1, 0, gallery::kTrailLevels);
    if (progressText) progressText->text = gallery::OutOf(passed, gallery::kTrailLevels);
    if (progressBar) progressBar->fillAmount = static_cast<float>(passed) / gallery::kTrailLevels;
}

void TileLockUnlock::SetupTresureData() {
    tresure_counter = 0;
    const std::pair<std::string_view, const Ref<GameObject>*> entries[] = {
        {stored_keys::kTresureTempleOfToza, &tresure_templeOfToza},
        {stored_keys::kArebianAdventure, &tresure_arabianAdventure},
    };
    for (const auto& [key, entry] : entries) {
        const bool found = Holds(key);
        tresure_counter += found ? 1 : 0;
        // The entry has been counted by now, so one without an object or a child still adds to the
        // total.
        if (GameObject* object = entry->Get(); object && object->transform().childCount() > 0)
            object->transform().GetChild(0)->gameObject().SetActive(!found);
    }
    if (tresureUnlockCount) tresureUnlockCount->text = gallery::OutOf(tresure_counter, kTresureCount);
    tresure_show = 1;
    MoveToPage();
}

void TileLockUnlock::ClickOnTile(int tileNo) {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons, 0.1f);
    // A number outside the table opens the popup with no data and returns before either array is
    // indexed.
    if (tileNo < 0 || tileNo >= gallery::kTileCount) {
        CanvasManager::Push(GlobalInfo::UITileInfoPopup);
        return;
    }
    const gallery::GalleryTile& tile = gallery::kTiles[static_cast<std::size_t>(tileNo)];
    // A held key leaves the third text empty; otherwise it is the tile's locked text.
    TileInfoShown shown{std::string(tile.title), std::string(tile.description),
                        Holds(tile.key) ? std::string() : gallery::LockedText(tile),
                        tiles[static_cast<std::size_t>(tileNo)].TileSprite};
    CanvasManager::Push(GlobalInfo::UITileInfoPopup, {shown});
}

void TileLockUnlock::rightClick() {
    // Pages count from 1, so a page equal to the child count is the last one.
    if (!tresure_content || tresure_show >= tresure_content->childCount()) return;
    ++tresure_show;
    MoveToPage();
}

void TileLockUnlock::leftClick() {
    if (tresure_show <= 1) return;
    --tresure_show;
    MoveToPage();
}

void TileLockUnlock::MoveToPage() {
    if (leftButton) leftButton->interactable = tresure_show > 1;
    if (rightButton) rightButton->interactable = tresure_content && tresure_show < tresure_content->childCount();
    if (!tresure_content) return;
    // The slide still running is ended first, or two quick presses would leave two tweens pulling
    // at one position. With a width of 400, page 3 rests at x = -800 and page 1 at 0; y is kept.
    DOKill(*tresure_content);
    DOAnchorPos(*tresure_content, {-tresurePageWidth * static_cast<float>(tresure_show - 1), tresure_content->anchoredPosition.y},
                kPageSeconds);
}

}  // namespace tt
