/*
 * Each build step lands the sparkle and asks NextPicture for the next pond picture, then wins on
 * the last one or cheers the hero. Once won, further steps leave the hero alone.
 */
#include "story/minigames/fill_the_pond.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "story/story_flow.hpp"

namespace tt {

Coroutine FillThePond::BuildPiece() {
    LandingEffect();
    const bool full = NextPicture(waterCount, waterPond, pond.Get());
    if (full && WinOnce())
        DeclareWin();
    else if (!Won())
        CheerAndIdle();
    co_return;
}

Coroutine FillThePond::WinSequence() {
    story::PlaySound(&SoundController::happyBunny);
    co_await JumpForJoy(Hero());
    co_await WaitForSeconds(kWinPopupAfterJumpSeconds);
    story::EndWithWinPopup();
}

}  // namespace tt
