/*
 * Cycles a sprite list endlessly in one coroutine, waiting 0.1 s before each picture, the first
 * included.
 */
#include "story/animation_from_sprites.hpp"

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tt {

void AnimationFromSprites::Start() {
    // An empty list must not start the loop, whose index is taken modulo the list's size.
    if (!animatedSprites.empty()) StartCoroutine(Loop());
}

Coroutine AnimationFromSprites::Loop() {
    auto* image = GetComponent<SpriteRenderer>();
    for (std::size_t i = 0;; i = (i + 1) % animatedSprites.size()) {
        co_await WaitForSeconds(kFrameSeconds);
        if (image) image->sprite = animatedSprites[i];
    }
}

}  // namespace tt
