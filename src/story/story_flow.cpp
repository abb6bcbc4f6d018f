/*
 * Gives story scenes one way to reach the level manager, the sound controller and the popups, and
 * to look up a story level's text. Each of the shared objects is checked at the call, so a scene
 * built without one keeps running.
 */
#include "story/story_flow.hpp"

#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"

namespace tt::story {

// With no manager the state is only logged, not kept: CurrentGameState goes on answering Playing
// and Decided stays false.
void SetGameState(GameState state) {
    if (auto* manager = LevelManager::Instance.Get())
        manager->SetGameStatus(state);
    else
        Log::Warning("story level: no level manager to set ", ToString(state));
}

GameState CurrentGameState() {
    const auto* manager = LevelManager::Instance.Get();
    return manager ? manager->gameStatus() : GameState::Playing;
}

bool Decided() {
    const GameState state = CurrentGameState();
    return state == GameState::Win || state == GameState::GameOver;
}

// The caller names a clip by its member pointer, so it needs no controller of its own; the clip is
// read from the live one.
void PlaySound(SoundInfo SoundController::*clip) {
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I.Get()->*clip, LevelManager::kSoundGuard);
}

void StopBackgroundMusic() {
    if (SoundController::I) SoundController::I->StopBackgroundMusic();
}

void PushWinPopup() {
    if (CanvasManager::IsInstanceValid()) CanvasManager::Push(GlobalInfo::UIWinPopup);
}

void EndWithWinPopup() {
    StopBackgroundMusic();
    PushWinPopup();
}

}  // namespace tt::story

#include <algorithm>

#include "flow/game_manager.hpp"

namespace tt::story {

// With numbers 5, 12, 20, level 12 gives index 1 and level 7 gives -1. Callers holding the 0-based
// levelNum add 1 first.
int SpecialLevelIndex(const GameManager& gm, int levelNumber) {
    const auto& numbers = gm.specialLevelNumbers;
    const auto at = std::find(numbers.begin(), numbers.end(), levelNumber);
    return at == numbers.end() ? -1 : static_cast<int>(at - numbers.begin());
}

std::string IntroductionOf(const GameManager& gm, int levelNumber) {
    const int index = SpecialLevelIndex(gm, levelNumber);
    // The two lists can differ in length: with three numbers and two introductions, index 2 is
    // listed but has no text to read.
    if (index < 0 || index >= static_cast<int>(gm.specialLevelIntroduction.size())) return "";
    return gm.specialLevelIntroduction[static_cast<std::size_t>(index)];
}

}  // namespace tt::story
