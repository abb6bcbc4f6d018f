/*
 * Runs four mini-games in which carrot hits wear an obstacle down stage by stage until the hero
 * wins. In each, AimCarrot gives the flight its target, and CarrotHit starts a coroutine that
 * waits, counts the hit in tempCount and moves the stage on at every third one. The last stage
 * leads to a win sequence, kept to one run by a flag, which waits for the big jump, stops the
 * music and pushes the popup.
 */
#include "story/minigames/carrot_stage_games.hpp"

#include <array>

#include "common/stored_keys.hpp"
#include "board/all_tile_controller.hpp"
#include "board/tile.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "story/character_animation_from_script.hpp"
#include "story/story_flow.hpp"

namespace tt {
namespace {

constexpr float kHitWait = 0.1f;

// Gives null for an index out of range as well as for an empty entry, so callers need a single
// test.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

// Everything is hidden first, so an index with no stage leaves nothing on show.
void ShowOnlyStage(const std::vector<Ref<GameObject>>& stages, int index) {
    for (const Ref<GameObject>& stage : stages)
        if (stage) stage->SetActive(false);
    if (GameObject* shown = At(stages, index)) shown->SetActive(true);
}

float JumpX3Length(RabbitJumpRig* rig) { return rig ? rig->GetLength_JumpX3() : 0.0f; }

// The end of most story wins: the popup once the hero's big jump is over.
void EndWithPopup() {
    story::StopBackgroundMusic();
    story::PushWinPopup();
}

}  // namespace

int HeroSkinIndex(const std::string& skinId) {
    static constexpr std::array<const char*, 6> kSkins = {"Zavodid Izevir", "Arab", "Chinese", "Egyptian", "Hipster", "Indiana"};
    for (std::size_t i = 0; i < kSkins.size(); ++i)
        if (skinId == kSkins[i]) return static_cast<int>(i);
    return -1;
}

// ---- BreakTheCage ------------------------------------------------------------------------------

void BreakTheCage::Start() {
    // An unknown id gives -1, which is raised to 0, so the first hero's cage pictures serve.
    currentBunny = std::max(0, HeroSkinIndex(PlayerPrefs::GetString(stored_keys::kCharacterName)));
    // Null when the list has no entry for this hero; the cage objects then keep their own sprites.
    const CageSkins* skin = currentBunny < static_cast<int>(cageSkin.size()) ? &cageSkin[static_cast<std::size_t>(currentBunny)] : nullptr;
    for (std::size_t i = 0; i < cageObject.size(); ++i) {
        if (!cageObject[i]) continue;
        if (auto* renderer = cageObject[i]->GetComponent<SpriteRenderer>(); renderer && skin && i < skin->cageskin.size())
            renderer->sprite = skin->cageskin[i];
        cageObject[i]->SetActive(false);
    }
    ShowOnly(0);
}

void BreakTheCage::ShowOnly(int stage) { ShowOnlyStage(cageObject, stage); }

std::optional<CarrotFlight> BreakTheCage::AimCarrot() {
    CarrotFlight flight;
    if (GameObject* cage = At(cageObject, 0)) flight.moveTo = &cage->transform();
    flight.trailTemplate = particleTrail;
    flight.impactTemplate = explosionEffect;
    flight.endPoint = targetPosition;
    return flight;
}

// Once the third match has landed this coroutine restarts itself, and each run counts as a hit.
// Hit 9 brings cageCount to 3, runs 10 to 12 bring it to 4, and runs 13 to 15 to 5, where the win
// starts: six more runs of 0.1 s. A carrot still in the air counts in as well.
Coroutine BreakTheCage::CageBreaking() {
    co_await WaitForSeconds(kHitWait);
    tempCount += 1;
    if (tempCount % 3 == 0 && cageCount < kLastStage) {
        cageCount += 1;
        ShowOnly(cageCount);
    }
    if (cageCount == kStagesByCarrots || cageCount == kStagesByCarrots + 1) {
        // The cage falls apart on its own from here; the board is done.
        if (cageCount == kStagesByCarrots)
            if (auto* board = AllTileController::instance.Get())
                for (const Ref<Tile>& tile : board->tiles_on_board)
                    if (tile)
                        if (Collider2D* area = tile->TapCollider()) area->SetEnabled(false);
        StartCoroutine(CageBreaking());
    } else if (cageCount == kLastStage && !m_won) {
        // Carrots landing at the last stage come here again, and the flag lets only the first
        // start the win.
        m_won = true;
        if (characterReference) characterReference->SetActive(true);
        story::SetGameState(GameState::Win);
        WinAnimationStart();
    }
}

Coroutine BreakTheCage::WinSequence() {
    if (characterReference) characterReference->SetActive(true);
    story::PlaySound(&SoundController::happyBunny);
    RabbitJumpRig* freed = characterReference ? characterReference->GetComponent<RabbitJumpRig>() : nullptr;
    if (freed) freed->Jumpx3();
    co_await WaitForSeconds(JumpX3Length(freed));
    EndWithPopup();
}

// ---- DestroyBearTraps --------------------------------------------------------------------------

void DestroyBearTraps::Start() {
    for (const Ref<GameObject>& trap : trapsObject)
        if (trap) trap->SetActive(true);
}

std::optional<CarrotFlight> DestroyBearTraps::AimCarrot() {
    CarrotFlight flight;
    if (GameObject* trap = At(trapsObject, 0)) flight.moveTo = &trap->transform();
    // With no position listed for this trap, the last target stays in use.
    if (Transform* at = At(trapPositions, trapsCount)) targetPosition = at;
    flight.endPoint = targetPosition;
    return flight;
}

// The step trigger is set on every hit, not just on every third: hits 1 and 2 set Step0, hits 3 to
// 5 set Step1, and hit 12 springs the fourth trap, sets Step4 and wins.
Coroutine DestroyBearTraps::DestroyTraps() {
    co_await WaitForSeconds(kHitWait);
    tempCount += 1;
    if (tempCount % 3 == 0 && trapsCount < kTraps) {
        if (GameObject* trap = At(trapsObject, trapsCount)) trap->SetActive(false);
        trapsCount += 1;
    }
    if (characterReference)
        if (auto* animator = characterReference->GetComponent<Animator>())
            animator->SetTrigger("Step" + std::to_string(trapsCount));
    if (trapsCount == kTraps && !m_won) {
        m_won = true;
        story::SetGameState(GameState::Win);
        WinAnimationStart();
    }
}

Coroutine DestroyBearTraps::WinSequence() {
    co_await WaitForSeconds(kWinWait);
    story::PlaySound(&SoundController::happyBunny);
    RabbitJumpRig* rig = Hero();
    if (rig) rig->Jumpx3();
    co_await WaitForSeconds(JumpX3Length(rig));
    EndWithPopup();
}

// ---- DestroyTheStatueFace ----------------------------------------------------------------------

std::optional<CarrotFlight> DestroyTheStatueFace::AimCarrot() {
    CarrotFlight flight;
    if (statue) flight.moveTo = &statue->transform();
    flight.trailTemplate = particleTrail;
    flight.impactTemplate = explosionEffect;
    flight.endPoint = statuePosition;
    return flight;
}

Coroutine DestroyTheStatueFace::DestroyStatue() {
    co_await WaitForSeconds(kHitWait);
    tempCount += 1;
    // Hits that finish no match, and those after the third stage, end here, so the code below runs
    // three times at most.
    if (tempCount % 3 != 0 || statueCount >= kStages) co_return;
    story::PlaySound(&SoundController::attackTileEffect);
    // Only the first two matches cheer and go back to idle; the third goes on to the win jump
    // below.
    if (statueCount <= 1) CheerAndIdle();
    statueCount += 1;
    // With four pictures the matches show 1, 2 and 3; a shorter list leaves the last picture up.
    if (statue && statueCount < static_cast<int>(statueObject.size()))
        statue->sprite = statueObject[static_cast<std::size_t>(statueCount)];
    if (statueCount == kStages && !m_won) {
        m_won = true;
        // A return to idle still pending from an earlier match would cut the win jump short.
        StopCoroutine(m_idleReturn);
        story::PlaySound(&SoundController::happyBunny);
        if (RabbitJumpRig* rig = Hero()) rig->Jumpx3();
        story::SetGameState(GameState::Win);
        WinAnimationStart();
    }
}

// DestroyStatue has already started the jump, so this only waits it out.
Coroutine DestroyTheStatueFace::WinSequence() {
    co_await WaitForSeconds(JumpX3Length(Hero()));
    EndWithPopup();
}

// ---- StealTheMap -------------------------------------------------------------------------------

void StealTheMap::Start() {
    ShowOnly(0);
    for (const Ref<GameObject>& bunny : bunnys)
        if (bunny) bunny->SetActive(false);
    // A skin id that names none of the six (none chosen yet) picks the map up as the first hero.
    const int skin = HeroSkinIndex(PlayerPrefs::GetString(stored_keys::kCharacterName));
    if (GameObject* bunny = At(bunnys, std::max(0, skin))) currentBunny = bunny;
}

void StealTheMap::ShowOnly(int stage) { ShowOnlyStage(treeObject, stage); }

std::optional<CarrotFlight> StealTheMap::AimCarrot() {
    CarrotFlight flight;
    if (GameObject* house = At(treeObject, 0)) flight.moveTo = &house->transform();
    flight.endPoint = targetPosition;
    return flight;
}

Coroutine StealTheMap::TigerHouseBreaking() {
    co_await WaitForSeconds(kHitWait);
    tempCount += 1;
    if (tempCount % 3 == 0 && treeCount < kStagesByCarrots) {
        treeCount += 1;
        ShowOnly(treeCount);
        CheerAndIdle();
    }
    // Hit 9 brings treeCount to 3, and after one more wait the house moves on to stage 4 by
    // itself. Another carrot can land during that wait and get here too, so treeCount is read
    // again: the first of the two raises it, and the second leaves it alone.
    if (treeCount == kStagesByCarrots && !m_winStarted) {
        co_await WaitForSeconds(kHitWait);
        if (treeCount == kStagesByCarrots) {
            treeCount += 1;
            ShowOnly(treeCount);
        }
        WinAnimationStart();
    }
}

void StealTheMap::WinAnimationStart() {
    // Two hits can both get this far, and the flag keeps the win to one sequence.
    if (m_winStarted) return;
    m_winStarted = true;
    StartCoroutine(WinSequence());
}

Coroutine StealTheMap::WinSequence() {
    Ref<GameObject> bunny = currentBunny;
    Transform* map = bunny && bunny->transform().childCount() > 0 ? bunny->transform().GetChild(0) : nullptr;
    Ref<Transform> mapRef(map);
    if (bunny) bunny->SetActive(true);
    if (skeletalHero) {
        skeletalHero->SetActive(false);
        // The hero is moved while hidden, so he is back at the rest position when shown again
        // after the pictures.
        skeletalHero->transform().SetLocalPosition(heroRestPosition);
    }
    if (mapRef) mapRef->gameObject().SetActive(true);
    co_await WaitForSeconds(kPickFrameSeconds);
    if (bunny) {
        auto* frames = bunny->GetComponent<CharacterAnimationFromScript>();
        auto* image = bunny->GetComponent<SpriteRenderer>();
        // A copy, so the list stays the same across the waits of the loop; without a frames
        // component it is empty and the loop is skipped.
        const std::vector<SpritePtr> pictures = frames ? frames->animatedSprites : std::vector<SpritePtr>{};
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (image) image->sprite = pictures[i];
            // Pictures 0, 1 and 2 show with the map still there, and from the fourth on it is
            // gone. With the wait before the loop the map stays for 4 x 0.5 = 2 seconds.
            if (i >= kMapLeavesAtFrame && mapRef) mapRef->gameObject().SetActive(false);
            co_await WaitForSeconds(kPickFrameSeconds);
        }
        if (bunny) bunny->SetActive(false);
    }
    if (skeletalHero) skeletalHero->SetActive(true);
    story::SetGameState(GameState::Win);
    story::PlaySound(&SoundController::happyBunny);
    RabbitJumpRig* rig = Hero();
    if (rig) rig->Jumpx3();
    co_await WaitForSeconds(JumpX3Length(rig));
    EndWithPopup();
}

}  // namespace tt
