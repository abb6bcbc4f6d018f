/*
 * Each build step lands a sparkle, then shows the next palace picture; the step that shows the
 * last one claims the win, and WinSequence plays the jump and opens the popup. palaceCount is the
 * index of the picture reached, and Land must read it before it goes up.
 */
#include "story/minigames/enter_in_the_palace.hpp"

#include <iterator>

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/story_flow.hpp"

namespace tt {

std::optional<CarrotFlight> EnterInThePalace::AimBuild() {
    return build_pieces::Flight(particleTrail, targetPos);
}

GameObject* EnterInThePalace::Land(int before) {
    if (!targetPos || !particleObjects) return nullptr;
    const Vec3 at = targetPos->localPosition();
    if (before >= 0 && before < static_cast<int>(std::size(kLandings))) {
        // With targetPos at x 1, y 4 and no picture raised yet, the sparkle goes to x 1.7, y 1,
        // with scale 2.1 across and 1.9 on the other axes.
        const Landing& landing = kLandings[before];
        return build_pieces::Land(particleObjects, targetPos.Get(), {at.x + landing.xOffset, at.y + kLandingDrop, at.z},
                            Vec3{landing.xScale, kLandingHeight, kLandingHeight});
    }
    return build_pieces::Land(particleObjects, targetPos.Get(), at);
}

Coroutine EnterInThePalace::BuildPiece() {
    Land(palaceCount);
    // The palace stands finished: a later match sparkles on it and raises nothing.
    if (palaceCount >= LastPicture()) co_return;
    // An empty list makes LastPicture -1 and has already returned above, so the new count is a
    // valid index here.
    palaceCount += 1;
    if (palace) palace->sprite = palaceSprites[static_cast<std::size_t>(palaceCount)];
    if (palaceCount == LastPicture() && WinOnce()) {
        StopCoroutine(m_idleReturn);
        DeclareWin();
    } else {
        CheerAndIdle();
    }
}

Coroutine EnterInThePalace::WinSequence() {
    story::PlaySound(&SoundController::happyBunny);
    RabbitJumpRig* rig = Hero();
    if (rig) rig->Jumpx3();
    co_await WaitForSeconds((rig ? rig->GetLength_JumpX3() : 0.0f) + kWinWait);
    story::EndWithWinPopup();
}

}  // namespace tt
