/*
 * Takes a row of stage objects down to the one that reveals the map, then plays the pick-up as a
 * picture sequence. Carrots drive treeCount to 3, HouseFalls adds the fourth step after a short
 * wait, and WinSequence swaps the skeletal hero for the skin's picture hero and back. The Win
 * state is set only once that sequence has played.
 */
#include "story/minigames/steal_the_map.hpp"

#include <algorithm>

#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "story/character_animation_from_script.hpp"
#include "story/story_flow.hpp"

namespace tt {

void StealTheMap::Start() {
    ShowOnlyStage(treeObject, 0);
    for (const Ref<GameObject>& bunny : bunnys)
        if (bunny) bunny->SetActive(false);
    // A skin id that names none of the six (none chosen yet) picks the map up as the first hero.
    const int skin = HeroSkinIndex(PlayerPrefs::GetString(stored_keys::kCharacterName));
    // HeroSkinIndex gives -1 for an unknown id, which max turns into entry 0.
    if (GameObject* bunny = StageAt(bunnys, std::max(0, skin))) currentBunny = bunny;
}

void StealTheMap::NextStage() {
    if (treeCount >= kStagesByCarrots) return;
    ShowOnlyStage(treeObject, ++treeCount);
    CheerAndIdle();
}

void StealTheMap::CarrotCounted() {
    // The ninth carrot makes treeCount 3. Another carrot counted before HouseFalls has finished
    // waiting can start it again.
    if (treeCount == kStagesByCarrots && !Won()) StartCoroutine(HouseFalls());
}

Coroutine StealTheMap::HouseFalls() {
    co_await WaitForSeconds(hitWait);
    // Checked again after the wait: the first run raises treeCount to 4, so a second one leaves
    // the stage alone, and WinOnce turns away its win.
    if (treeCount == kStagesByCarrots) ShowOnlyStage(treeObject, ++treeCount);
    WinAnimationStart();
}

void StealTheMap::WinAnimationStart() {
    if (WinOnce()) StartCoroutine(WinSequence());
}

Coroutine StealTheMap::WinSequence() {
    Ref<GameObject> bunny = currentBunny;
    Transform* map = bunny && bunny->transform().childCount() > 0 ? bunny->transform().GetChild(0) : nullptr;
    Ref<Transform> mapRef(map);
    if (bunny) bunny->SetActive(true);
    if (skeletalHero) {
        skeletalHero->SetActive(false);
        skeletalHero->transform().SetLocalPosition(heroRestPosition);
    }
    if (mapRef) mapRef->gameObject().SetActive(true);
    co_await WaitForSeconds(kPickFrameSeconds);
    if (bunny) {
        auto* frames = bunny->GetComponent<CharacterAnimationFromScript>();
        auto* image = bunny->GetComponent<SpriteRenderer>();
        // A copy, since the loop below is suspended between pictures and must not depend on the
        // component still being there.
        const std::vector<SpritePtr> pictures = frames ? frames->animatedSprites : std::vector<SpritePtr>{};
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (image) image->sprite = pictures[i];
            // The map shows for 2 s: half a second before the first picture, then through pictures
            // 0, 1 and 2.
            if (i >= kMapLeavesAtFrame && mapRef) mapRef->gameObject().SetActive(false);
            co_await WaitForSeconds(kPickFrameSeconds);
        }
        if (bunny) bunny->SetActive(false);
    }
    if (skeletalHero) skeletalHero->SetActive(true);
    story::SetGameState(GameState::Win);
    story::PlaySound(&SoundController::happyBunny);
    co_await JumpForJoy(Hero());
    story::EndWithWinPopup();
}

}  // namespace tt
