/*
 * Sets one stone per match and sends the hero onto it a second later; the step of the last stone
 * also sets the win state, and the popup follows after four seconds.
 */
#include "story/minigames/cross_the_path_of_coal.hpp"

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> CrossThePathOfCoal::AimBuild() {
    // With three steps started this aims at index 2, whatever stoneCount has reached.
    return build_pieces::Flight(particleTrail, build_pieces::PointAt(positionList, buildStepsStarted - 1));
}

Coroutine CrossThePathOfCoal::BuildPiece() {
    const int total = static_cast<int>(stones.size());
    // Every stone is set: a later match sets none, and the hero has nowhere further to jump.
    if (stoneCount >= total) co_return;
    if (Transform* place = StageAt(positionList, stoneCount))
        build_pieces::Land(particleObjects, place, kEffectAt, {kEffectScale, kEffectScale, kEffectScale});
    if (GameObject* stone = StageAt(stones, stoneCount)) stone->SetActive(true);
    stoneCount += 1;
    // Kept across the wait because a later match may raise stoneCount: two quick matches still
    // trigger Jump1 and then Jump2, and only the last stone's step can win.
    const int set = stoneCount;
    co_await WaitForSeconds(kJumpWait);
    if (characterAnimator) characterAnimator->SetTrigger(kJumpTrigger + std::to_string(set));
    if (set == total && WinOnce()) story::SetGameState(GameState::Win);
}

void CrossThePathOfCoal::WinAnimationStart() {
    if (m_popupComing) return;
    m_popupComing = true;
    StartCoroutine(WinSequence());
}

Coroutine CrossThePathOfCoal::WinSequence() {
    co_await WaitForSeconds(kWinPopupWait);
    story::EndWithWinPopup();
}

}  // namespace tt
