/*
 * Drives a level from its start to its result through a stored game state, whose setter also
 * carries out what the new state calls for. LoadLevel checks the list, the scene and the board
 * file before it builds anything, then sets Playing and leaves the slide-in to the BoardEntry
 * coroutine. That entry ends in BoardReady, directly or, on a story level's first visit, after the
 * intro card. Win updates the ad counter, the stars, the saved record and the lives, and the map
 * methods later pick their milestones from that record. Tween callbacks and coroutines outlive the
 * call that starts them, so they hold Refs and test them before use.
 */
#include "flow/level_manager.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/saturating.hpp"
#include "flow/board_control.hpp"
#include "flow/crossscene_data.hpp"
#include "flow/game_controller.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_hooks.hpp"
#include "flow/sound_controller.hpp"
#include "common/skins.hpp"
#include "common/stored_keys.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"
#include "flow/map_progress.hpp"
#include "flow/mini_game.hpp"
#include "services/analytics_events.hpp"
#include "services/remote_config_controller.hpp"

namespace tt {
namespace {

constexpr float kBoardScaleSeconds = 0.1f;
constexpr float kBackgroundSettleSeconds = 1.0f;
constexpr Vec3 kBackgroundStartScale{1.1f, 1.1f, 1};
// The slide in: past the middle, then back onto it.
constexpr float kOvershootX = 1.5f;
// Board and tray share these two durations, so they travel from x -12 to 1.5 in 0.3 s and back to
// 0 in 0.1 s side by side.
constexpr float kOvershootSeconds = 0.3f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kPieceY = 5.9f;
constexpr float kPieceScale = 1.6f;
constexpr float kIntroPause = 0.5f;
constexpr float kIntroOffX = 15;
constexpr float kSkinMilestoneWait = 0.5f;


// A panel's content is its first child.
void ShowContent(const Ref<GameObject>& panel, bool shown) {
    // A missing panel or a panel without children is skipped, so a scene with only some of the
    // panels can still load a level.
    if (!panel) return;
    if (Transform* content = panel->transform().ChildAtPath({0})) content->gameObject().SetActive(shown);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Hides the booster bar and the panel's content while the panels switch, then shows them again,
// so both restart whatever they run when shown.
void SwitchTopPanel(GameManager& gm, const Ref<GameObject>& shown, const Ref<GameObject>& hidden) {
    // The order matters: the content is switched off before its panel appears and switched on
    // last, so it goes from hidden to shown even if it was active before.
    Show(gm.boosterPanel, false);
    ShowContent(shown, false);
    Show(shown, true);
    Show(hidden, false);
    Show(gm.boosterPanel, true);
    ShowContent(shown, true);
}

LevelAvatar* Avatar() {
    const auto* gm = GameManager::instance.Get();
    return gm ? gm->avatar.Get() : nullptr;
}

// The story intro card, whose first child is its inner content.
Transform* IntroCard() {
    const auto* gm = GameManager::instance.Get();
    if (!gm || !gm->topPanelForSpecialLevel) return nullptr;
    // The path is relative to the panel: child 0 is the panel's content, and the card is that
    // content's own first child.
    return gm->topPanelForSpecialLevel->transform().ChildAtPath({0, 0});
}

SpecialLevelStarter* IntroStarter() {
    Transform* card = IntroCard();
    return card ? card->gameObject().GetComponent<SpecialLevelStarter>() : nullptr;
}

// A scene without the popup manager (the board on its own, in tests and tools) has no screens.
BaseUIMenu* PushScreen(std::string_view path, const InitParams& params = {}) {
    return CanvasManager::IsInstanceValid() ? CanvasManager::Push(path, params) : nullptr;
}

// Takes a pointer to member instead of a clip, so a caller can name the sound without first
// checking that the sound controller exists.
void PlayOnce(SoundInfo SoundController::*clip) {
    if (SoundController::I) SoundExt::PlaySoundOne(SoundController::I.Get()->*clip, LevelManager::kSoundGuard);
}

void StopMusic() {
    if (SoundController::I) SoundController::I->StopBackgroundMusic();
}

// The card goes off to the right and comes back, hidden and flat, for the next story level.
void PutIntroCardAway(Transform& card, const std::function<void()>& whenGone) {
    // The steps are chained by completion callbacks: the content shrinks for 0.1 s, the card
    // slides to x 15 in 0.5 s, then whenGone runs and the card is switched off and reset. The
    // reset leaves the card at scale 0 and x 0 with its content at y scale -1. If the card is
    // destroyed before the slide ends, whenGone is not called.
    Transform* content = card.ChildAtPath({0});
    Ref<Transform> cardRef(card);
    Ref<Transform> contentRef(content);
    auto slideOff = [cardRef, contentRef, whenGone] {
        if (!cardRef) return;
        DOMoveX(*cardRef, kIntroOffX, 0.5f).OnComplete([cardRef, contentRef, whenGone] {
            if (!cardRef) return;
            whenGone();
            cardRef->gameObject().SetActive(false);
            DOScale(*cardRef, 0, 0.01f);
            DOMoveX(*cardRef, 0, 0.01f);
            if (contentRef) DOScale(*contentRef, Vec3{1, -1, 1}, 0.01f);
        });
    };
    // Without content there is no shrink to wait for, so the slide starts at once and whenGone
    // still gets its call.
    if (content)
        DOScale(*content, 0, 0.1f).OnComplete(slideOff);
    else
        slideOff();
}

}  // namespace

std::string_view ToString(GameState state) {
    // Indexed by the numeric value of GameState, so the names must stay in the order of the
    // enumeration, and a new state needs its name here as well as a larger array size.
    static constexpr std::array<std::string_view, 11> kNames = {
        "Tutorial", "Prepare", "Playing", "OutOfSpace", "GameOver", "Win",
        "Pause",    "Prefailed", "PreWinAnimation", "Shuffle", "Map"};
    // A negative value turns into a very large unsigned index, so this one comparison rejects
    // values on both sides of the range.
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

bool ParseGameState(std::string_view text, GameState& state) {
    // Searches by way of ToString, so both directions share one table. Map has to remain the last
    // enumerator, since it ends the loop. On a text without a match, `state` keeps the value it
    // had.
    for (int i = 0; i <= static_cast<int>(GameState::Map); ++i)
        if (ToString(static_cast<GameState>(i)) == text) {
            state = static_cast<GameState>(i);
            return true;
        }
    return false;
}

void LevelManager::Awake() {
    // A second manager destroys its own object and returns before it touches Instance, so Refs to
    // the first one remain valid.
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    // Replaces the in-class default of 1; with nothing stored, the index is 0, the first level of
    // the list.
    levelNum = PlayerPrefs::GetInt(stored_keys::kOpenLevelTest, 0);
}

void LevelManager::SetGameStatus(GameState value) {
    // Stored before the switch, so a listener that one of the cases calls already reads the new
    // state from gameStatus().
    GameStatus = value;
    Log::Info("game state: ", ToString(value));
    switch (value) {
        case GameState::Prepare: OnLevelLoaded.Invoke(); break;
        case GameState::Playing:
        case GameState::Prefailed:
        case GameState::PreWinAnimation:
        case GameState::Shuffle: break;
        case GameState::OutOfSpace:
            if (SoundController::I) {
                StopMusic();
                PlayOnce(&SoundController::outOfSpace);
            }
            // With no level type known, the comparison with Special is false and no mini-game is
            // frozen.
            if (BoardControl::instance && BoardControl::instance->CurrentLevelType() == LevelType::Special)
                mini_games::FreezeForOutOfSpace();
            PushScreen(GlobalInfo::UIOutOfSpacePopup);
            break;
        case GameState::GameOver:
            // A missing avatar is only logged; the sound, the popup and OnLose still follow, so
            // the player gets a result screen either way.
            if (auto* avatar = Avatar())
                avatar->Frightened();
            else
                Log::Error("game over: the level screen has no hero avatar to frighten");
            if (SoundController::I) {
                StopMusic();
                PlayOnce(&SoundController::lose);
            }
            PushScreen(GlobalInfo::UILosePopup);
            OnLose.Invoke();
            break;
        case GameState::Win: Win(); break;
        case GameState::Pause: OnPause.Invoke(); break;
        case GameState::Map:
            // Scheduled 0.2 s ahead, so the OnMapState listeners on the next line are called
            // before OnEnterMapState.
            Invoke("OnEnterMapState", [this] { OnEnterMapState(); }, kMapCallDelay);
            OnMapState.Invoke();
            break;
        default:
            throw std::out_of_range("game state " + std::to_string(static_cast<int>(value)) + " cannot be set");
    }
}

// Everything that depends on the record as it was before this win comes first; UnlockLevel and
// SetComplete come near the end. Moving them up would change the value that the first-win test
// below compares against.
void LevelManager::Win() {
    if (auto* avatar = Avatar()) avatar->SmileAnimation();
    OnMenuComplete.Invoke();

    auto* data = GameData::Instance();
    const int level = data ? data->CurLevelIndex() : 0;
    const int maxLevel = data ? data->MaxLevelPlayed() : 0;

    // The stored key is a latch. Until it exists, wins leave the counter alone, except a win of
    // the level equal to startAt, which advances the counter and sets the key. From then on each
    // win advances it, whichever level was won.
    if (PlayerPrefs::HasKey(stored_keys::kInterStart)) {
        AdvanceInterstitialCounter();
    } else {
        const auto* remote = RemoteConfigController::instance.Get();
        const int startAt = remote ? remote->Ads_start_at : RemoteConfigController::kDefaultAdsStartAt;
        if (level == startAt) {
            AdvanceInterstitialCounter();
            PlayerPrefs::SetInt(stored_keys::kInterStart, 1);
        }
    }

    // Read before this win raises them, so the event goes out on a level's first win only.
    if (level == maxLevel || (level == 1 && maxLevel == 0))
        if (auto* analytics = AnalyticsEvents::instance.Get()) analytics->LevelPlayed(level);

    // Each win stores three stars, and the level number comes from the cross-scene selection, not
    // from the saved record read above.
    MapProgress::SaveLevelStars(CrosssceneData::CurrentSelectedLevel, 3);

    // No board, or a board without a known type, counts as Normal, so the win popup still opens.
    const LevelType type = BoardControl::instance ? BoardControl::instance->CurrentLevelType().value_or(LevelType::Normal)
                                                  : LevelType::Normal;
    switch (type) {
        case LevelType::Special:
            // The chain's win animation, or else the mini-game's own, opens the win popup.
            mini_games::StartWinChain();
            break;
        case LevelType::Normal:
            // The music stop and the delayed popup belong to Normal levels alone; a Special level
            // leaves its ending to the mini-game.
            StopMusic();
            Invoke("WinPopup", [] { PushScreen(GlobalInfo::UIWinPopup); }, kWinPopupDelay);
            break;
        case LevelType::Health: break;
    }

    // Without a saved record there is nothing to update below, but the popup or win chain above is
    // already under way.
    if (!data) return;
    // Every start of a level names it in the record first; a win of a level started any other way
    // has nothing to record (and level 0 has no entry to complete).
    if (level >= 1 && level <= GameData::kLevelCount) {
        // The two calls take different numbers: a win with level 7 passes 7 to UnlockLevel and 6
        // to SetComplete, whose argument thus stays within 0 to kLevelCount - 1.
        data->UnlockLevel(level);
        data->SetComplete(level - 1);
    } else {
        Log::Error("win: the level being played is ", level, " in the saved record; no progress recorded");
    }
    // Gives one life back up to five: 4 becomes 5, and 5 stays as it is. It stands outside the
    // range check, so a win that records no progress still returns the life.
    if (data->Life() <= 4) data->SetLife(data->Life() + 1);
}

void LevelManager::AdvanceInterstitialCounter() {
    const auto* remote = RemoteConfigController::instance.Get();
    const int frequency = remote ? remote->Ad_show_frequency : RemoteConfigController::kDefaultAdShowFrequency;
    // The first call stores the frequency itself, and later calls count up and wrap to 0 once they
    // pass it. With a frequency of 3 the stored values run 3, 0, 1, 2, 3, 0. The saturating add
    // keeps a huge stored count from overflowing.
    const int count = PlayerPrefs::HasKey(stored_keys::kAdsShowingCount)
                          ? SaturatingAdd(PlayerPrefs::GetInt(stored_keys::kAdsShowingCount), 1)
                          : frequency;
    PlayerPrefs::SetInt(stored_keys::kAdsShowingCount, count > frequency ? 0 : count);
}

const LevelHolder* LevelManager::List() {
    // Built on first use and kept. While the scene has no board control the result is null, and
    // because nothing is cached then, a later call tries again.
    if (!levelHolder && BoardControl::instance)
        levelHolder = std::make_shared<const LevelHolder>(BoardControl::instance->LevelList());
    return levelHolder.get();
}

// A check to make before a start is paid for: it reads the board but leaves levelNum and the game
// state alone. On failure it logs which of the two causes applies and shows a popup saying that no
// life was spent, so the caller has to ask before it takes one.
bool LevelManager::ReadyLevel(int num) {
    const LevelHolder* list = List();
    // A missing list counts as zero levels, which makes each index unlisted and leads to the
    // second message below.
    const int count = list ? static_cast<int>(list->totalLevelObject.size()) : 0;
    const bool listed = num >= 0 && num < count;
    if (listed && BoardControl::instance &&
        BoardControl::instance->ReadBoard(list->totalLevelObject[static_cast<std::size_t>(num)]))
        return true;
    if (listed)
        Log::Error("level ", num + 1, " cannot be started: its board file is missing or was refused (see above); "
                   "nothing was spent");
    else
        Log::Error("level ", num + 1, " cannot be started: the level list holds ", count,
                   " levels; nothing was spent");
    PushScreen(GlobalInfo::UINoticePopup, {"Level " + std::to_string(num + 1) + " cannot be played",
                                           std::string("Its level file could not be read, so no life was spent.")});
    return false;
}

void LevelManager::LoadLevel(int num) {
    const LevelHolder* list = List();
    if (!list) {
        Log::Error("LoadLevel: the scene has no board; level ", num + 1, " not started");
        return;
    }
    const auto& levels = list->totalLevelObject;
    // A bad index is treated as a caller's mistake and throws, while a missing board, game manager
    // or level file is logged and returned from.
    if (num < 0 || num >= static_cast<int>(levels.size()))
        throw std::out_of_range("LoadLevel: no level " + std::to_string(num) + " in a list of " +
                                std::to_string(levels.size()));
    const LevelHolderObject& entry = levels[static_cast<std::size_t>(num)];
    auto* gm = GameManager::instance.Get();
    if (!gm || !gm->levelBoard) {
        Log::Error("LoadLevel: the scene has no game manager with a level board; level ", num + 1, " not started");
        return;
    }
    if (!BoardControl::instance || !BoardControl::instance->ReadBoard(entry)) {
        Log::Error("LoadLevel: level ", num + 1, " ('", entry.LevelObject,
                   "') has no board that can be played (its file is missing or was refused); not started");
        return;
    }
    const std::string path = LevelObjectPath(entry);
    // Set only after the checks have passed, so a refused start keeps the previous index. The
    // lesson check, the intro key and the tutorial query all read it later.
    levelNum = num;

    // The background starts white and at 1.1 times its size; BoardEntry eases it back to 1 and
    // then gives it its final colour.
    if (gm->BG) {
        gm->BG->color = Color::White();
        DOScale(gm->BG->transform(), kBackgroundStartScale, 0.001f);
    }

    GameObject* lvlObj = Instantiate(path, gm->levelBoard.Get());
    if (!lvlObj) return;
    Transform& board = lvlObj->transform();
    // Read before the move, because only x is replaced: y is raised by 0.2 from the board's own
    // place and z is kept.
    const Vec3 at = board.position();
    board.SetPosition({kBoardStartX, at.y + kBoardLift, at.z});
    DOScale(board, kBoardScale, kBoardScaleSeconds);

    if (gm->bottomTileHolder) gm->bottomTileHolder->transform().SetPosition({kBoardStartX, kTrayY, 0});

    switch (entry.levelType) {
        case LevelType::Normal: SwitchTopPanel(*gm, gm->topPanelForNormalLevel, gm->topPanelForSpecialLevel); break;
        case LevelType::Special:
            // Same hide-and-show order as SwitchTopPanel, written out because the intro card must
            // be inactive and at scale 0 before its panel appears. Otherwise the card would show
            // at once, and the intro's growth would not start from nothing.
            Show(gm->boosterPanel, false);
            ShowContent(gm->topPanelForSpecialLevel, false);
            if (Transform* card = IntroCard()) {
                card->gameObject().SetActive(false);
                DOScale(*card, 0, 0.01f);
            }
            Show(gm->topPanelForNormalLevel, false);
            Show(gm->topPanelForSpecialLevel, true);
            Show(gm->boosterPanel, true);
            ShowContent(gm->topPanelForSpecialLevel, true);
            break;
        case LevelType::Health: break;
    }

    // The board has to be instantiated before this piece: both go under the level board, and the
    // mini-game lookup expects the board as child 0 and the piece as child 1.
    if (entry.LevelTypeObject) {
        if (GameObject* piece = Instantiate(*entry.LevelTypeObject, gm->levelBoard.Get())) {
            Transform& t = piece->transform();
            const Vec3 p = t.position();
            t.SetPosition({p.x, kPieceY, p.z});
            DOScale(t, kPieceScale, 0.1f);
            Sequence& drop = DOTween::Sequence();
            // The piece drops from y 5.9 to 0.12 in 0.12 s, then springs back up to about 0.57 in
            // 0.08 s.
            drop.Append(DOMove(t, {0, 0.12f, 0}, 0.12f)).Append(DOMove(t, {0, 0.570001f, 0}, 0.08f));
            drop.SetTarget(t);
        }
    }

    StartCoroutine(BoardEntry(Ref<GameObject>(*lvlObj)));

    levelLoaded = true;
    // Playing begins before the board has arrived, so this state alone does not mean that the
    // level takes taps; BoardReady marks that moment.
    SetGameStatus(GameState::Playing);
    OnEnterGame.Invoke();
    Log::Info("level loaded: ", num + 1);
    GameController::OnGameStarted.Invoke();

    StartCoroutine(GamePlayMusic());
}

Coroutine LevelManager::GamePlayMusic() {
    PlayOnce(&SoundController::tileSetup);
    co_await WaitForSeconds(kGamePlayMusicDelay);
    // The controller is looked up again here because it may have gone during the two-second wait.
    if (SoundController::I) SoundController::I->PlayBackgroundMusic(SoundController::I->gamePlay);
}

void LevelManager::BoardReady(Transform& board) {
    if (auto* control = BoardControl::instance.Get()) {
        control->BlockTaps(false);
        control->FindCovering(board.gameObject());
    }
    Log::Info("level ", levelNum + 1, " takes taps");
    StartLessonCheck();
}

void LevelManager::StartLessonCheck() {
    // The undo and take-back lessons wait for a taken tile and a tray of three.
    if (levelNum == 6 || levelNum == 18) return;
    if (auto* control = BoardControl::instance.Get()) control->CheckLesson();
}

// Taps are blocked for the whole entry. A normal level, or a story level already seen, gets them
// back after about 1.4 s: 1 s for the background, 0.3 s for the overshoot and 0.1 s for the
// settle. A story level's first visit hands the release to SpecialLevelIntro.
Coroutine LevelManager::BoardEntry(Ref<GameObject> lvlObj) {
    if (auto* control = BoardControl::instance.Get()) control->BlockTaps(true);
    auto* gm = GameManager::instance.Get();
    if (gm && gm->BG) DOScale(gm->BG->transform(), Vec3::One(), kBackgroundSettleSeconds);
    co_await WaitForSeconds(kBackgroundSettleSeconds);

    // Fetched again, since the pointer from before the wait may be stale, and the board itself may
    // have been removed in that second.
    gm = GameManager::instance.Get();
    if (!lvlObj || !gm) co_return;
    if (gm->BG) gm->BG->color = gm->afterBgColor;
    if (gm->bottomTileHolder) {
        Transform& tray = gm->bottomTileHolder->transform();
        Sequence& slide = DOTween::Sequence();
        slide.Append(DOMoveX(tray, kOvershootX, kOvershootSeconds)).Append(DOMoveX(tray, 0, kSettleSeconds));
        slide.SetTarget(tray);
    }
    // The starter needs the board before StartSpecialLevel can run, which happens at the earliest
    // when the overshoot below completes.
    if (auto* starter = IntroStarter()) starter->SetLevelObject(lvlObj);

    const auto* control = BoardControl::instance.Get();
    // The type is taken from this board object and captured by value, so the callbacks keep the
    // answer that belongs to this start.
    const bool special = control && control->LevelTypeOf(*lvlObj) == LevelType::Special;
    Transform& board = lvlObj->transform();
    Ref<Transform> boardRef(board);
    Ref<LevelManager> self(this);
    DOMoveX(board, kOvershootX, kOvershootSeconds).OnComplete([boardRef, self, special, lvlObj] {
        if (!boardRef || !self) return;
        // Read before the key is stored further down. The settle callback captures this value, so
        // on a first visit it still sees false and leaves BoardReady to the intro.
        const bool introSeen = special && PlayerPrefs::HasKey(stored_keys::SpecialLevelIntro(self->levelNum));
        DOMoveX(*boardRef, 0, kSettleSeconds).OnComplete([boardRef, self, special, introSeen] {
            if (boardRef && self && (!special || introSeen)) self->BoardReady(*boardRef);
        });
        if (!special) return;
        if (introSeen) {
            // A story seen before starts together with the 0.1 s settle, slightly ahead of the
            // taps.
            self->StartSpecialLevel();
            return;
        }
        // The first visit: the key is stored before the card shows, so quitting during the intro
        // still counts it as seen.
        self->introSkiped = false;
        PlayerPrefs::SetInt(stored_keys::SpecialLevelIntro(self->levelNum), 1);
        // The handle is kept so that CancelSpecialLevelIntro can stop the intro during its waits.
        self->m_intro = self->StartCoroutine(self->SpecialLevelIntro(lvlObj));
    });
}

// On an undisturbed first visit, taps come about 9.4 s after the load: 1.3 s up to the overshoot,
// the 0.5 s pause, 7 s of card, and 0.6 s to put it away.
Coroutine LevelManager::SpecialLevelIntro(Ref<GameObject> lvlObj) {
    co_await WaitForSeconds(kIntroPause);
    Transform* card = IntroCard();
    if (!card) {
        // No card to show: the story starts as if it had been seen.
        StartSpecialLevel();
        if (lvlObj) BoardReady(lvlObj->transform());
        co_return;
    }
    card->gameObject().SetActive(true);
    Ref<Transform> cardRef(*card);
    Sequence& grow = DOTween::Sequence();
    // The card grows from the scale 0 set in LoadLevel to 1.1 and settles at 1. The wait below
    // starts at the same time, so the 7 s include these 0.3 s.
    grow.Append(DOScale(*card, 1.1f, 0.2f)).Append(DOScale(*card, 1.0f, 0.1f));
    grow.SetTarget(*card);
    co_await WaitForSeconds(kIntroSeconds);
    if (!cardRef) co_return;

    Ref<LevelManager> self(this);
    PutIntroCardAway(*cardRef, [self, lvlObj] {
        if (!self) return;
        self->StartSpecialLevel();
        // After a skip the story still starts here, but BoardReady is left out.
        if (self->introSkiped) return;
        if (lvlObj) self->BoardReady(lvlObj->transform());
    });
}

void LevelManager::StartSpecialLevel() {
    // The starter sits on the card and may be absent; the level then goes on without its story,
    // with a warning in the log.
    if (auto* starter = IntroStarter())
        starter->SpecialLevelStart();
    else
        Log::Warning("story level ", levelNum + 1, ": the intro card has no story to start");
}

void LevelManager::HideSpecialLevelIntro() {
    Transform* card = IntroCard();
    if (!card) return;
    Ref<LevelManager> self(this);
    // Shares the put-away steps with the timed intro but goes on to the lesson check instead of
    // BoardReady, so this path leaves the tap block as it is.
    PutIntroCardAway(*card, [self] {
        if (!self) return;
        self->StartSpecialLevel();
        self->StartLessonCheck();
    });
}

void LevelManager::CancelSpecialLevelIntro() {
    // This ends the coroutine while it waits. Once the put-away tweens are running they no longer
    // depend on it, and the introSkiped test in their callback takes over.
    StopCoroutine(m_intro);
    m_intro = {};
}

void LevelManager::OnEnterMapState() {
    // The flag is read and not cleared here, so the code that sets it also decides how long it
    // holds.
    if (!creditCoin) return;
    if (!CanvasManager::IsInstanceValid()) return;
    // The animation plays only if the main menu is the screen on show and it implements
    // CoinCreditScreen; otherwise the call does nothing.
    if (auto* menu = CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain))
        if (auto* screen = dynamic_cast<CoinCreditScreen*>(menu)) screen->ShowCoinAnimation();
}

void LevelManager::EnterMapState_event() {
    const auto* data = GameData::Instance();
    const int maxLevel = data ? data->MaxLevelPlayed() : 0;
    // Collects the live lock components at the time of the call, skipping objects that are gone or
    // carry no MapLock.
    auto locks = [this] {
        std::vector<MapLock*> found;
        for (const Ref<GameObject>& object : mapLockObjects)
            if (object)
                if (auto* lock = object->GetComponent<MapLock>()) found.push_back(lock);
        return found;
    };
    // Milestones match the exact number: 61 shows the treasure, while 62 falls through to the
    // plain display of the clouds at the end. The return below also applies when no treasure is
    // configured, so the clouds are not called at 61 or 121.
    if (maxLevel == 61 || maxLevel == 121) {
        if (!TreasureReaveal.empty()) {
            auto* menu = CanvasManager::IsInstanceValid() ? CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain)
                                                          : nullptr;
            // Parented to the main menu when that is on show; otherwise it is created without a
            // parent.
            if (GameObject* reveal = Instantiate(Resources::Load(TreasureReaveal), transform().position(),
                                                 menu ? &menu->transform() : nullptr)) {
                reveal->transform().SetLocalScale(Vec3::One());
                reveal->SetActive(true);
                TresureUnlock_obj = reveal;
            }
        }
        return;
    }
    if (maxLevel == 9 || maxLevel == 16) {
        for (MapLock* lock : locks()) {
            // At 16 the cloud with index 1 plays its unlocking while the others are just shown; at
            // 9 all of them are just shown.
            if (maxLevel == 16 && lock->cloudindex == 1) {
                lock->cloudShow = true;
                lock->unlockMap();
            } else {
                lock->showMap();
            }
        }
        StartCoroutine(SkinMilestone(maxLevel));
        return;
    }
    for (MapLock* lock : locks()) lock->showMap();
}

Coroutine LevelManager::SkinMilestone(int maxLevelPlayed) {
    co_await WaitForSecondsRealtime(kSkinMilestoneWait);
    // For 16 the cloud that unlocks makes the offer when its animation ends.
    if (maxLevelPlayed == 9) NewSkinUnlock();
}

void LevelManager::NewSkinUnlock() {
    const auto* data = GameData::Instance();
    const int maxLevel = data ? data->MaxLevelPlayed() : 0;
    // The offer is marked as made only once its popup is up, so a popup that cannot open now
    // does not lose the offer for good.
    auto offer = [](const skins::Skin& skin, std::string_view key) {
        if (PushScreen(GlobalInfo::UINewSkinUnlockPopup, {skin})) PlayerPrefs::SetInt(key, 1);
    };
    // Each offer needs its exact level and a key not yet stored. With a highest level of 9 only
    // the first can open, with 16 only the second, and with 10 neither.
    if (!PlayerPrefs::HasKey(stored_keys::kSkin1) && maxLevel == 9) offer(skins::kOfferOfLevel9, stored_keys::kSkin1);
    if (!PlayerPrefs::HasKey(stored_keys::kSkin2) && maxLevel == 16) offer(skins::kOfferOfLevel16, stored_keys::kSkin2);
}

bool LevelManager::IsCurrentLevelHasTutorial() const {
    // Does not load the list itself, so the answer is false until List() has filled levelHolder,
    // for instance through LoadLevel.
    if (!levelHolder) return false;
    // Unlike LoadLevel, an index outside the list is logged and answered with false instead of
    // throwing.
    if (levelNum < 0 || levelNum >= static_cast<int>(levelHolder->totalLevelObject.size())) {
        Log::Error("level list: no entry for levelNum ", levelNum);
        return false;
    }
    return levelHolder->totalLevelObject[static_cast<std::size_t>(levelNum)].hasTutorial;
}

}  // namespace tt
