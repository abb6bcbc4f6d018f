#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/ui/ui_event.hpp"

namespace tt {

class GameObject;
class Tile;
class Transform;
struct LevelHolder;

enum class GameState : int {
    Tutorial = 0,
    Prepare = 1,
    Playing = 2,
    OutOfSpace = 3,
    GameOver = 4,
    Win = 5,
    Pause = 6,
    Prefailed = 7,
    PreWinAnimation = 8,
    Shuffle = 9,
    Map = 10,
};
std::string_view ToString(GameState state);
// The state named by its text ("Playing"); false for a text that names none.
bool ParseGameState(std::string_view text, GameState& state);

// The controller of the level in play. It owns the game state, builds a level from the level list
// and flies its board in, and carries out what each state calls for: the result popups, the state
// sounds, the saved progress and stars, the life given back on a win, the interstitial counter
// and the first-win analytics. Back on the map after a first win it runs the map's milestones.
class LevelManager : public Component {
public:
    using GameStateEvents = UiEvent<>;
    using DelEventItem = UiEvent<Tile&>;

    // The first manager created; a later one removes its own object.
    static inline Ref<LevelManager> Instance;

    static inline DelEventItem OnItemTouched;
    static inline GameStateEvents OnStoryComplete;
    // On every change to Map.
    static inline GameStateEvents OnMapState;
    // At the end of LoadLevel, once the state is Playing.
    static inline GameStateEvents OnEnterGame;
    static inline GameStateEvents OnAnyPopupOpen;
    // On a change to Prepare.
    static inline GameStateEvents OnLevelLoaded;
    static inline GameStateEvents OnWaitForTutorial;
    static inline GameStateEvents OnMenuPlay;
    static inline GameStateEvents OnSublevelChanged;
    // Early in every change to Win.
    static inline GameStateEvents OnMenuComplete;
    static inline GameStateEvents OnStartPlay;
    static inline GameStateEvents OnWin;
    // On a change to Pause.
    static inline GameStateEvents OnPause;
    // Last in every change to GameOver.
    static inline GameStateEvents OnLose;
    static inline GameStateEvents OnTurnEnd;
    static inline GameStateEvents OnCombo;

    // The level start: a new board appears off screen to the left, a little above its own place,
    // and grows to board scale; the tray waits at the same x, at its own height.
    static constexpr float kBoardStartX = -12;
    static constexpr float kBoardLift = 0.2f;
    static constexpr float kBoardScale = 1.45f;
    static constexpr float kTrayY = -5.98f;
    // Music and popups after a state change.
    static constexpr float kWinPopupDelay = 0.5f;
    static constexpr float kGamePlayMusicDelay = 2;
    static constexpr float kMapCallDelay = 0.2f;
    static constexpr float kSoundGuard = 0.1f;
    // How long a story level's intro card stays up on its first visit.
    static constexpr float kIntroSeconds = 7;

    // 0-based index into the level list of the level being played.
    int levelNum = 1;
    std::shared_ptr<const LevelHolder> levelHolder;
    bool levelLoaded = false;
    // The lesson overlay on show, made and ended by the lessons.
    Ref<GameObject> tutorialObject;
    // The treasure reveal shown after levels 60 and 120, and its live copy.
    std::string TreasureReaveal;
    Ref<GameObject> TresureUnlock_obj;
    // The map's lock clouds.
    std::vector<Ref<GameObject>> mapLockObjects;
    // The next arrival on the map plays the coin credit (a level's first completion).
    bool creditCoin = false;
    // Set by the story intro's skip button; cleared when the intro starts.
    bool introSkiped = false;

    GameState gameStatus() const { return GameStatus; }
    // Stores the state, writes its name to the development log and carries out the state's side
    // effects. Every assignment counts, also one that repeats the current state. Tutorial and
    // values outside the enumeration throw std::out_of_range after they were stored and logged.
    void SetGameStatus(GameState value);

    // Builds level `num` (0-based) under the game manager's level board and starts it: the board
    // and the tray slide in while taps are blocked, the state becomes Playing at once. The list
    // comes from the "LevelHolder/LevelHolder" asset on first use. An index outside the list
    // throws std::out_of_range before anything is built; a level whose board was refused when the
    // content was read is reported and not started.
    void LoadLevel(int num);

    bool IsCurrentLevelHasTutorial() const;
    bool IsTutorialFinished() const { return false; }
    // Puts the story intro card away and starts the story level.
    void HideSpecialLevelIntro();
    // The lesson check after the board entry or a story level's intro; not on levels 7 and 19,
    // whose lessons wait for a taken tile and a tray of three.
    void StartLessonCheck();
    // Stops a story intro that is still waiting, for the intro's own skip button.
    void CancelSpecialLevelIntro();

    // Back on the map after a first win: the treasure reveal (61, 121), the lock clouds and the
    // skin offers (9, 16), by the highest level opened.
    void EnterMapState_event();
    // Plays the coin credit if the last level was won for the first time.
    void OnEnterMapState();
    // Offers the skins of levels 8 and 15, each once per installation.
    void NewSkinUnlock();

    void Awake() override;

private:
    void Win();
    void AdvanceInterstitialCounter();
    Coroutine BoardEntry(Ref<GameObject> lvlObj);
    Coroutine SpecialLevelIntro(Ref<GameObject> lvlObj);
    Coroutine GamePlayMusic();
    Coroutine SkinMilestone(int maxLevelPlayed);
    // Once the board stands still: every tile learns what lies over it, then taps come back.
    // Releasing taps earlier, with the covering not yet known, would let a covered tile be taken.
    void BoardReady(Transform& board);
    void StartSpecialLevel();

    GameState GameStatus = GameState::Tutorial;
    CoroutineHandle m_intro{};
};

}  // namespace tt
