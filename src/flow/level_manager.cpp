#include "flow/level_manager.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "board/levels.hpp"
#include "board/tile.hpp"
#include "flow/game_manager.hpp"
#include "flow/stored_keys.hpp"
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

namespace tt {
namespace {

constexpr float kWinPopupDelay = 0.5f;
constexpr float kBoardScaleSeconds = 0.1f;
constexpr float kBackgroundSettleSeconds = 1.0f;
constexpr Vec3 kBackgroundStartScale{1.1f, 1.1f, 1};
// The slide in: past the middle, then back onto it.
constexpr float kOvershootX = 1.5f;
constexpr float kOvershootSeconds = 0.3f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kPieceY = 5.9f;
constexpr float kPieceScale = 1.6f;

// A panel's content is its first child.
void ShowContent(const Ref<GameObject>& panel, bool shown) {
    if (panel && panel->transform().childCount() > 0) panel->transform().GetChild(0)->gameObject().SetActive(shown);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Hides the booster bar and the panel's content while the panels switch, then shows them again,
// so both restart whatever they run when shown.
void SwitchTopPanel(GameManager& gm, const Ref<GameObject>& shown, const Ref<GameObject>& hidden) {
    Show(gm.boosterPanel, false);
    ShowContent(shown, false);
    Show(shown, true);
    Show(hidden, false);
    Show(gm.boosterPanel, true);
    ShowContent(shown, true);
}

// Taps come back once the board stands still and every tile knows what lies over it. Releasing
// them as the board starts to slide, with every covering set emptied, would let a tap in the next
// half second take a covered tile.
void ReleaseBoard(Transform& board) {
    auto* atc = AllTileController::instance.Get();
    if (!atc) return;
    atc->AllTileDeactivate(false);
    for (const Ref<Tile>& tile : std::vector<Ref<Tile>>(atc->tiles_on_board))
        if (tile && tile->gameObject().activeInHierarchy()) tile->FindTileOverMe();
    if (auto* level = board.gameObject().GetComponent<Levels>()) level->FindTilesOverEachTile();
}

}  // namespace

std::string_view ToString(GameState state) {
    static constexpr std::array<std::string_view, 11> kNames = {
        "Tutorial", "Prepare", "Playing", "OutOfSpace", "GameOver", "Win",
        "Pause",    "Prefailed", "PreWinAnimation", "Shuffle", "Map"};
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

void LevelManager::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    levelNum = PlayerPrefs::GetInt(stored_keys::kOpenLevelTest, 0);
}

void LevelManager::SetGameStatus(GameState value) {
    GameStatus = value;
    Log::Info("game state: ", ToString(value));
    // A scene without the popup manager (the board on its own) has no screens to open.
    if (!CanvasManager::IsInstanceValid()) return;
    switch (value) {
        case GameState::OutOfSpace: CanvasManager::Push(kUIOutOfSpacePopup); break;
        case GameState::Win:
            if (const Levels* level = Levels::instance.Get(); level && level->levelType == LevelType::Normal)
                Invoke([] { CanvasManager::Push(kUIWinPopup); }, kWinPopupDelay);
            break;
        default: break;
    }
}

void LevelManager::LoadLevel(int num) {
    if (!levelHolder) levelHolder = std::make_shared<const LevelHolder>(LevelHolderAsset().holder);
    const auto& levels = levelHolder->totalLevelObject;
    if (num < 0 || num >= static_cast<int>(levels.size()))
        throw std::out_of_range("LoadLevel: no level " + std::to_string(num) + " in a list of " +
                                std::to_string(levels.size()));
    const LevelHolderObject& entry = levels[static_cast<std::size_t>(num)];
    auto* gm = GameManager::instance.Get();
    if (!gm || !gm->levelBoard) {
        Log::Error("LoadLevel: the scene has no game manager with a level board; level ", num + 1, " not started");
        return;
    }
    const std::string path = LevelObjectPath(entry);
    if (!Resources::Has(path)) {
        Log::Error("LoadLevel: level ", num + 1, " ('", entry.LevelObject, "') has no board at '", path,
                   "' (its file was refused or not read); not started");
        return;
    }
    levelNum = num;

    if (gm->BG) {
        gm->BG->color = Color::White();
        DOScale(gm->BG->transform(), kBackgroundStartScale, 0.001f);
    }

    GameObject* lvlObj = Instantiate(path, gm->levelBoard.Get());
    if (!lvlObj) return;
    Transform& board = lvlObj->transform();
    const Vec3 at = board.position();
    board.SetPosition({kBoardStartX, at.y + kBoardLift, at.z});
    DOScale(board, kBoardScale, kBoardScaleSeconds);

    if (gm->bottomTileHolder) gm->bottomTileHolder->transform().SetPosition({kBoardStartX, kTrayY, 0});

    switch (entry.levelType) {
        case LevelType::Normal: SwitchTopPanel(*gm, gm->topPanelForNormalLevel, gm->topPanelForSpecialLevel); break;
        case LevelType::Special: SwitchTopPanel(*gm, gm->topPanelForSpecialLevel, gm->topPanelForNormalLevel); break;
        case LevelType::Health: break;
    }

    if (entry.LevelTypeObject) {
        if (GameObject* piece = Instantiate(*entry.LevelTypeObject, gm->levelBoard.Get())) {
            Transform& t = piece->transform();
            const Vec3 p = t.position();
            t.SetPosition({p.x, kPieceY, p.z});
            DOScale(t, kPieceScale, 0.1f);
            Sequence& drop = DOTween::Sequence();
            drop.Append(DOMove(t, {0, 0.12f, 0}, 0.12f)).Append(DOMove(t, {0, 0.570001f, 0}, 0.08f));
            drop.SetTarget(t);
        }
    }

    StartCoroutine(BoardEntry(Ref<GameObject>(*lvlObj)));

    levelLoaded = true;
    SetGameStatus(GameState::Playing);
    OnEnterGame.Invoke();
    Log::Info("level loaded: ", num + 1);
}

Coroutine LevelManager::BoardEntry(Ref<GameObject> lvlObj) {
    if (auto* atc = AllTileController::instance.Get()) atc->AllTileDeactivate(true);
    auto* gm = GameManager::instance.Get();
    if (gm && gm->BG) DOScale(gm->BG->transform(), Vec3::One(), kBackgroundSettleSeconds);
    co_await WaitForSeconds(kBackgroundSettleSeconds);

    gm = GameManager::instance.Get();
    if (!lvlObj || !gm) co_return;
    if (gm->BG) gm->BG->color = gm->afterBgColor;
    if (gm->bottomTileHolder) {
        Transform& tray = gm->bottomTileHolder->transform();
        Sequence& slide = DOTween::Sequence();
        slide.Append(DOMoveX(tray, kOvershootX, kOvershootSeconds)).Append(DOMoveX(tray, 0, kSettleSeconds));
        slide.SetTarget(tray);
    }
    Transform& board = lvlObj->transform();
    Ref<Transform> boardRef(board);
    DOMoveX(board, kOvershootX, kOvershootSeconds).OnComplete([boardRef] {
        if (!boardRef) return;
        DOMoveX(*boardRef, 0, kSettleSeconds).OnComplete([boardRef] {
            if (boardRef) ReleaseBoard(*boardRef);
        });
    });
}

bool LevelManager::IsCurrentLevelHasTutorial() const {
    if (!levelHolder) return false;
    if (levelNum < 0 || levelNum >= static_cast<int>(levelHolder->totalLevelObject.size())) {
        Log::Error("level list: no entry for levelNum ", levelNum);
        return false;
    }
    return levelHolder->totalLevelObject[static_cast<std::size_t>(levelNum)].hasTutorial;
}

}  // namespace tt
