#pragma once

#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"

namespace tt::story {

// The game state, set through the level manager when there is one.
void SetGameState(GameState state);
// The game state now; Playing when no level manager exists.
GameState CurrentGameState();
// The level is won or lost.
bool Decided();
// A one-shot sound with the 0.1 s repeat guard, when the sound controller exists.
void PlaySound(SoundInfo SoundController::*clip);
void StopBackgroundMusic();
// Every story win ends here: "UI/Popup/WinPopup".
void PushWinPopup();
// The end of most story wins: the music stops and the win popup comes.
void EndWithWinPopup();

}  // namespace tt::story

#include <string>

namespace tt {
class GameManager;
}

namespace tt::story {

// Position of the 1-based level number in the game manager's story lists; -1 when not listed.
int SpecialLevelIndex(const GameManager& gm, int levelNumber);
// The introduction of a listed story level, "" for any other.
std::string IntroductionOf(const GameManager& gm, int levelNumber);

}  // namespace tt::story
