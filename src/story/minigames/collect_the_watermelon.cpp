/*
 * Moves the counter's picture on with each build; WinOnce is asked only after NextPicture returns
 * true, and the declared win plays a sound, waits and raises the popup.
 */
#include "story/minigames/collect_the_watermelon.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "story/story_flow.hpp"

namespace tt {

Coroutine CollectTheWatermelon::BuildPiece() {
    LandingEffect();
    if (NextPicture(watermelonCount, counterSprites, watremelonCounter.Get()) && WinOnce()) DeclareWin();
    co_return;
}

Coroutine CollectTheWatermelon::WinSequence() {
    story::PlaySound(&SoundController::happyBunny);
    co_await WaitForSeconds(kWinPopupSeconds);
    story::EndWithWinPopup();
}

}  // namespace tt
