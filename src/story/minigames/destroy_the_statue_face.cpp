/*
 * Each counted step swaps in the next picture of the face; the step that reaches kStages claims
 * the win, and WinSequence opens the popup once the hero's jump is over.
 */
#include "story/minigames/destroy_the_statue_face.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "story/story_flow.hpp"

namespace tt {

void DestroyTheStatueFace::NextStage() {
    if (statueCount >= kStages) return;
    story::PlaySound(&SoundController::attackTileEffect);
    // Tested before the count goes up, so steps 1 and 2 cheer and step 3 leaves the hero to the
    // win jump.
    if (statueCount <= 1) CheerAndIdle();
    statueCount += 1;
    // With only three pictures, step 3 finds no index 3 and keeps picture 2, yet still wins.
    if (statue && statueCount < static_cast<int>(statueObject.size())) statue->sprite = statueObject[static_cast<std::size_t>(statueCount)];
    if (statueCount == kStages && WinOnce()) {
        StopCoroutine(m_idleReturn);
        story::PlaySound(&SoundController::happyBunny);
        if (RabbitJumpRig* rig = Hero()) rig->Jumpx3();
        DeclareWin();
    }
}

Coroutine DestroyTheStatueFace::WinSequence() {
    RabbitJumpRig* rig = Hero();
    co_await WaitForSeconds(rig ? rig->GetLength_JumpX3() : 0.0f);
    story::EndWithWinPopup();
}

}  // namespace tt
