#include "story/minigames/cross_the_maze.hpp"

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "story/story_flow.hpp"

namespace tt {

Coroutine CrossTheMaze::EnableEffects() {
    GameObject* path = StageAt(effects, effectCount);
    if (!path) co_return;
    path->SetActive(true);
    effectCount += 1;
    story::PlaySound(buildSound);
    co_await WaitForSeconds(kWalkDelay);
    // The count is read now: a second match within the second sends the hero on to the further path.
    if (characterReference) characterReference->SetTrigger(kPathTrigger + std::to_string(effectCount));
    if (effectCount == static_cast<int>(effects.size()) && WinOnce()) DeclareWin();
    co_await WaitForSeconds(kBuildRestSeconds);
}

Coroutine CrossTheMaze::WinSequence() {
    co_await WaitForSeconds(kWinWait);
    story::EndWithWinPopup();
}

}  // namespace tt
