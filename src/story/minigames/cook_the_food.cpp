/*
 * Counts landed matches on a cooking fire, showing the next picture for each, and declares the win
 * 1.5 seconds after the third. The win then raises the popup after a 0.3-second wait.
 */
#include "story/minigames/cook_the_food.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> CookTheFood::AimBuild() { return build_pieces::Flight(particleTrail, targetPos); }

Coroutine CookTheFood::BuildPiece() {
    // The meal is cooked after three: a later match feeds no fire.
    if (fireCount >= kFiresToWin) co_return;
    if (fireObject) {
        Transform& fire = fireObject->transform();
        build_pieces::Land(particleObjects, &fire, kEffectOffset,
                           {kEffectScale, kEffectScale, kEffectScale});
    }
    fireCount += 1;
    // The count is already raised here, so the first match shows fire_obj[1] and picture 0 is the
    // starting one; a list that is too short leaves the last picture up.
    if (fireObject && fireCount < static_cast<int>(fire_obj.size()))
        fireObject->sprite = fire_obj[static_cast<std::size_t>(fireCount)];
    if (fireCount != kFiresToWin) co_return;
    co_await WaitForSeconds(kCookedWait);
    story::PlaySound(&SoundController::happyBunny);
    co_await WaitForSeconds(kHappyWait);
    if (WinOnce()) DeclareWin();
}

void CookTheFood::WinAnimationStart() {
    // A repeated call must not start a second popup.
    if (m_popupComing) return;
    m_popupComing = true;
    StartCoroutine(WinSequence());
}

Coroutine CookTheFood::WinSequence() {
    co_await WaitForSeconds(kWinPopupWait);
    story::EndWithWinPopup();
}

}  // namespace tt
