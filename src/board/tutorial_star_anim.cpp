/*
 * Runs an endless scale pulse in a coroutine: each step starts a tween, then waits as long as that
 * tween takes before the next begins.
 */
#include "board/tutorial_star_anim.hpp"

#include "platform/random.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"

namespace tt {

void tutorialstarAnim::Start() {
    // Taken before the first tween, so every cycle returns to this scale.
    m_scale = transform().localScale();
    StartCoroutine(Twinkle());
}

Coroutine tutorialstarAnim::Twinkle() {
    while (true) {
        const float grow = Random::Range(0.1f, 1.5f);
        DOScale(transform(), m_scale * 2.0f, grow).SetEase(Ease::InOutSine);
        co_await WaitForSeconds(grow);
        const float pause = Random::Range(0.1f, 0.3f);
        const float back = Random::Range(0.1f, 1.5f);
        DOScale(transform(), m_scale, back).SetDelay(pause).SetEase(Ease::OutBounce);
        co_await WaitForSeconds(pause + back);
    }
}

}  // namespace tt
