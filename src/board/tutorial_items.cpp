/*
 * Drives a tile lesson by its step counter: the counter selects a step, and applying that step
 * either marks and restricts tiles or, past the end, frees the board and finishes the overlay.
 */
#include "board/tutorial_items.hpp"

#include "board/all_tile_controller.hpp"
#include "board/tile.hpp"
#include "board/tutorial_manager.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tt {

TutorialItemList* TutorialItems::CurrentStep() {
    // With three steps GetTotalStep() is 2, so counts 0 to 2 are valid and 3 gives nullptr. An
    // empty list gives -1, so even count 0 is rejected.
    if (currentCount < 0 || currentCount > GetTotalStep()) return nullptr;
    return &tutorialSteps[static_cast<std::size_t>(currentCount)];
}

void TutorialItems::ChangeItemLayer() {
    TutorialItemList* step = CurrentStep();
    if (!step) {
        if (auto* atc = AllTileController::instance.Get()) atc->EnableTileForClickable();
        if (auto* manager = TutorialManager::Current()) manager->Finish();
        return;
    }
    for (const Ref<Tile>& tile : step->tutorialItems)
        if (tile && tile->TileFaceView) tile->TileFaceView->sortingLayerName = "Tutorial";
    for (const Ref<Tile>& tile : tilesOtherThenTutorial)
        if (tile)
            if (Collider2D* collider = tile->TapCollider()) collider->SetEnabled(false);
}

}  // namespace tt
