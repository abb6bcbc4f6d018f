/*
 * Shows a cage one stage picture at a time and frees the friend after the last. Start dresses the
 * stages in the hero's skin and leaves stage 0 on show; NextStage moves the picture on, and
 * CarrotCounted decides from cageCount whether to wait for a match, carry on alone or win.
 */
#include "story/minigames/break_the_cage.hpp"

#include <algorithm>

#include "common/stored_keys.hpp"
#include "flow/board_control.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "story/story_flow.hpp"

namespace tt {

void BreakTheCage::Start() {
    // A negative skin index becomes 0; an index past the end of cageSkin leaves the stages with
    // the pictures they have.
    currentBunny = std::max(0, HeroSkinIndex(PlayerPrefs::GetString(stored_keys::kCharacterName)));
    const CageSkins* skin = currentBunny < static_cast<int>(cageSkin.size()) ? &cageSkin[static_cast<std::size_t>(currentBunny)] : nullptr;
    for (std::size_t i = 0; i < cageObject.size(); ++i) {
        if (!cageObject[i]) continue;
        if (auto* renderer = cageObject[i]->GetComponent<SpriteRenderer>(); renderer && skin && i < skin->cageskin.size())
            renderer->sprite = skin->cageskin[i];
        cageObject[i]->SetActive(false);
    }
    ShowOnlyStage(cageObject, 0);
}

void BreakTheCage::NextStage() {
    if (cageCount < kLastStage) ShowOnlyStage(cageObject, ++cageCount);
}

void BreakTheCage::CarrotCounted() {
    // Counts 3 and 4 start the next landing themselves, so the cage goes 3, 4, 5 without another
    // match. Taps are blocked once, at 3.
    if (cageCount == kStagesByCarrots || cageCount == kStagesByCarrots + 1) {
        // The cage falls apart on its own from here; the board is done.
        if (cageCount == kStagesByCarrots)
            if (auto* control = BoardControl::instance.Get()) control->BlockTaps(true);
        StartCoroutine(CarrotLanded());
    } else if (cageCount == kLastStage && WinOnce()) {
        if (characterReference) characterReference->SetActive(true);
        DeclareWin();
    }
}

Coroutine BreakTheCage::WinSequence() {
    if (characterReference) characterReference->SetActive(true);
    story::PlaySound(&SoundController::happyBunny);
    co_await JumpForJoy(characterReference ? characterReference->GetComponent<RabbitJumpRig>() : nullptr);
    story::EndWithWinPopup();
}

}  // namespace tt
