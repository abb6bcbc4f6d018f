/*
 * Runs three one-second moves in turn, plane, tiger, plane, each followed by a 1.35-second wait
 * that outlasts it, so none overlap and the popup comes after about 4.05 seconds.
 */
#include "story/minigames/bunny_plane_crash.hpp"

#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/story_flow.hpp"

namespace tt {

void BunnyPlaneCrash::AnimationStart() { StartCoroutine(WinSequence()); }

Coroutine BunnyPlaneCrash::WinSequence() {
    if (plane) DOLocalMove(*plane, {0, 3, 0}, kLegSeconds);
    co_await WaitForSeconds(kLegWait);
    if (tiger) DOLocalMove(*tiger, {2.33f, 2.54f, 0}, kLegSeconds);
    co_await WaitForSeconds(kLegWait);
    if (plane) DOLocalMove(*plane, {0, -1.5f, 0}, kLegSeconds);
    co_await WaitForSeconds(kLegWait);
    story::PushWinPopup();
}

}  // namespace tt
