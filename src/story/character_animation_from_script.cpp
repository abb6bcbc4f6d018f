/*
 * Runs a character's pictures in one of two coroutines, chosen by the object's name. The thief's
 * loop follows the state of the shared BeatTheThieves instance and, after each wind-up, shows its
 * throw object and starts it. The throw flies by tween, and its completion resets it, affects the
 * hero and the bars, and hides it for the next round.
 */
#include "story/character_animation_from_script.hpp"

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/minigames/beat_the_thieves.hpp"

namespace tt {

void CharacterAnimationFromScript::Awake() {
    if (!image) image = GetComponent<SpriteRenderer>();
}

void CharacterAnimationFromScript::startAnimation() {
    if (name() == "thief")
        StartCoroutine(ThiefLoop());
    else
        StartCoroutine(PlayOnce());
}

Coroutine CharacterAnimationFromScript::ThiefLoop() {
    co_await WaitForSeconds(static_cast<float>(BeatTheThieves::GetRandomNumber()));
    if (const auto* game = BeatTheThieves::instance.Get(); !game || game->isLevelComplete) co_return;
    for (;;) {
        // Looked up afresh each round, because the game may have gone or ended during the waits.
        const BeatTheThieves* game = BeatTheThieves::instance.Get();
        if (!game || game->levelFailed || game->isThisLevelComplete) co_return;
        // Paused or out of space: the thief holds its throw until the game goes on.
        if (game->isLevelComplete) {
            // The wait also ends when the game is gone or lost; going back to the top then lets
            // the checks there end the loop instead of throwing.
            co_await WaitUntil([] {
                const auto* g = BeatTheThieves::instance.Get();
                return !g || !g->isLevelComplete || g->levelFailed;
            });
            continue;
        }
        for (const SpritePtr& picture : animatedSprites) {
            co_await WaitForSeconds(kThiefFrameSeconds);
            if (image) image->sprite = picture;
        }
        if (throwObject) {
            // Shown before the throw starts, so that on the first throw Awake has recorded the
            // position to return to.
            throwObject->SetActive(true);
            if (auto* thrown = throwObject->GetComponent<ThiefThrowObject>()) thrown->StartThrow();
        }
        co_await WaitForSeconds(static_cast<float>(BeatTheThieves::GetRandomNumber()));
    }
}

Coroutine CharacterAnimationFromScript::PlayOnce() {
    if (transform().childCount() > 0) mapObject = &transform().GetChild(0)->gameObject();
    for (std::size_t i = 0; i < animatedSprites.size(); ++i) {
        co_await WaitForSeconds(kFrameSeconds);
        if (image) image->sprite = animatedSprites[i];
        // Index 3 is the fourth picture, shown 1.6 s after the start; a shorter list never lets
        // go.
        if (i == kLetGoAfterFrame && mapObject) mapObject->SetActive(false);
    }
}

void ThiefThrowObject::Awake() { initialPosition = transform().localPosition(); }

void ThiefThrowObject::StartThrow() {
    if (!targetPos) return;
    Ref<ThiefThrowObject> self(this);
    // The completion may come after this object is gone, so it holds a reference it can test
    // rather than a bare this.
    DOLocalMove(transform(), targetPos->localPosition(), kFlightSeconds).OnComplete([self] {
        if (!self) return;
        // Moved back while ending, so the next throw starts from the same place.
        self->transform().SetLocalPosition(self->initialPosition);
        if (auto* game = BeatTheThieves::instance.Get()) {
            game->StunnedToIdle();
            // Goes through a copy, so damage that changes the game's own list of bars cannot upset
            // the loop.
            for (const Ref<HealthBarCut>& bar : std::vector<Ref<HealthBarCut>>(game->healthBar))
                if (bar) bar->ApplyDamage_ThievesLevel();
        }
        self->gameObject().SetActive(false);
    });
}

}  // namespace tt
