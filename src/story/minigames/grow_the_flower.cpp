/*
 * Each build step counts one stage and Grow shows its pictures: one for stage 1, two in turn for
 * stages 2 and 3. The win is set only after the third stage's pictures and a rest.
 */
#include "story/minigames/grow_the_flower.hpp"

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "story/story_flow.hpp"

namespace tt {

void GrowTheFlower::Show(const SpritePtr& picture) {
    GameObject* flower = StageAt(flowerObjs, 0);
    auto* renderer = flower ? flower->GetComponent<SpriteRenderer>() : nullptr;
    if (renderer && picture) renderer->sprite = picture;
}

Coroutine GrowTheFlower::Grow(int stage) {
    const std::vector<SpritePtr>* pictures = stage == 2 ? &stage1 : stage == 3 ? &stage2 : nullptr;
    if (stage == 1) Show(stage0);
    // Stage 1 has shown its only picture by now, and stages past the third have none.
    if (!pictures || pictures->empty()) co_return;
    Show(pictures->front());
    co_await WaitForSeconds(kSecondPictureSeconds);
    Show(pictures->back());
    if (stage == kStagesToWin) story::PlaySound(&SoundController::happyBunny);
}

Coroutine GrowTheFlower::BuildPiece() {
    LandingEffect();
    flowerObjCount += 1;
    // Kept in a local because a quicker match can raise flowerObjCount during the waits below, and
    // each run must test its own stage for the win.
    const int stage = flowerObjCount;
    co_await Grow(stage);
    co_await WaitForSeconds(kBuildRestSeconds);
    if (stage == kStagesToWin && WinOnce()) story::SetGameState(GameState::Win);
}

Coroutine GrowTheFlower::WinSequence() {
    co_await WaitForSeconds(kWinPopupSeconds);
    story::EndWithWinPopup();
}

}  // namespace tt
