/*
 * Turns the stored skin id into a picture list and loops through it as a wind-up, throwing on the
 * way. Each throw is a fresh copy of the template, handed the game so that it can report its
 * landing. The game decides when the loop ends and how long each pause lasts.
 */
#include "story/character_theme_animation.hpp"

#include <array>
#include <utility>

#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "story/bunny_throw.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

int ThemeIndexOf(const std::string& skinId) {
    static constexpr std::array<std::pair<const char*, int>, 5> kThemes = {
        {{"Arab", 1}, {"Hipster", 2}, {"Egyptian", 3}, {"Chinese", 4}, {"Indiana", 5}}};
    for (const auto& [id, index] : kThemes)
        if (skinId == id) return index;
    // Unknown and unset skins share the list at index 0.
    return 0;
}

void CharacterThemeAnimation::Awake() {
    if (!image) image = GetComponent<SpriteRenderer>();
}

void CharacterThemeAnimation::Start() {
    bunnyTheme = PlayerPrefs::GetString(stored_keys::kCharacterName);
    bunnyThemeIndex = ThemeIndexOf(bunnyTheme);
    StartCoroutine(AttackLoop());
}

Coroutine CharacterThemeAnimation::AttackLoop() {
    for (;;) {
        if (!game || game->ThrowsOver()) co_return;
        const auto theme = static_cast<std::size_t>(bunnyThemeIndex);
        // The copy stays valid across the waits below. A theme with no list gives no frames, so
        // the round is only a pause.
        const std::vector<SpritePtr> frames = theme < characterANim.size() ? characterANim[theme].charAnimList : std::vector<SpritePtr>{};
        for (std::size_t i = 0; i < frames.size(); ++i) {
            co_await WaitForSeconds(kFrameSeconds);
            if (image) image->sprite = frames[i];
            // Index 4 is the fifth picture, 0.5 s into the wind-up; the remaining pictures play
            // after the throw has left.
            if (i == kThrowAfterFrame) Throw();
        }
        // The game may have gone during the wind-up; the fallback second then leads to the check
        // at the top, which ends the loop.
        co_await WaitForSeconds(game ? game->ThrowPause() : 1.0f);
    }
}

void CharacterThemeAnimation::Throw() {
    if (!throwObject) return;
    GameObject* thrown = Instantiate(throwObject, &transform());
    if (!thrown) return;
    if (attackItemInitPos) thrown->transform().SetPosition(attackItemInitPos->position());
    thrown->SetActive(true);
    if (auto* bunnyThrow = thrown->GetComponent<BunnyThrow>()) {
        // Set before the throw starts, since its landing reports through this reference.
        bunnyThrow->game = game;
        bunnyThrow->StartThrow();
    }
}

}  // namespace tt
