/*
 * Plays a win as one timed coroutine: the hero walks for a second, then the map disappears and his
 * picture changes, and the popup follows about 2.45 seconds after the start.
 */
#include "story/minigames/bunny_finds_map.hpp"

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/story_flow.hpp"

namespace tt {

void BunnyFindsMap::AnimationStart() { StartCoroutine(WinSequence()); }

Coroutine BunnyFindsMap::WinSequence() {
    if (bunny) DOLocalMove(bunny->transform(), kWalkTo, 1);
    co_await WaitForSeconds(1.1f);
    if (map) map->SetActive(false);
    if (bunny) bunny->sprite = happyBunny;
    co_await WaitForSeconds(1.35f);
    story::PushWinPopup();
}

}  // namespace tt
