/*
 * Moves the camel's picture on with each build and declares the win once NextPicture and then
 * WinOnce return true; the win sequence cheers, waits and raises the popup.
 */
#include "story/minigames/change_camel_cloths.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "story/story_flow.hpp"

namespace tt {

Coroutine ChangeCamelCloths::BuildPiece() {
    LandingEffect();
    if (NextPicture(clothCount, camelCloths, camel.Get()) && WinOnce()) DeclareWin();
    co_return;
}

Coroutine ChangeCamelCloths::WinSequence() {
    story::PlaySound(&SoundController::happyBunny);
    co_await WaitForSeconds(kWinPopupSeconds);
    story::EndWithWinPopup();
}

}  // namespace tt
