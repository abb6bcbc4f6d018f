#include "story/story_flow.hpp"

#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"

namespace tt::story {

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

void PlaySound(SoundInfo SoundController::*clip) {
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I.Get()->*clip, LevelManager::kSoundGuard);
}

void StopBackgroundMusic() {
    if (SoundController::I) SoundController::I->StopBackgroundMusic();
}

void PushWinPopup() {
    if (CanvasManager::IsInstanceValid()) CanvasManager::Push(GlobalInfo::UIWinPopup);
}

}  // namespace tt::story
