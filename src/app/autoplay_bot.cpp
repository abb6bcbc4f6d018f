/*
 * Plays levels by pressing tiles on a repeating tick, and on the map presses buttons until a level
 * starts. Each tick runs TapOne, which tries a lesson on show, then a single undo, then the
 * solver's plan, and takes greedy taps when no plan can be made. The plan carries its own model of
 * the board, moved on with each planned tap, and a planned tap is made only while the live board
 * equals that model. The greedy side searches over plain copies (Board, Tray), so trying takes out
 * never touches live tiles. Update watches for the level's end, stops the ticks and fixes the
 * result that SummaryLine and ExitCode report.
 */
#include "app/autoplay_bot.hpp"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/booster_counter.hpp"
#include "board/level_file.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tutorial_items.hpp"
#include "board/tutorial_manager.hpp"
#include "common/tile_types.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "lib/board_model.hpp"
#include "lib/solver.hpp"
#include "lib/tray_model.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// Tray::Take fails once this many slots are in use, so a good take leaves six or fewer.
constexpr int kSlots = 7;
// Far below what a tray that is not full can score, so a branch that fills the tray loses to one
// that does not. Choose multiplies it by 4, and about -4,000,000 still fits an int.
constexpr int kLost = -1000000;
// Stands for the face of a tile the bot cannot read.
constexpr TileName kUnknown = TileName::None;

// Holds a raw pointer to a live tile, so it must not outlive the Choose call that built it.
struct Piece {
    Tile* tile;
    std::vector<int> over;  // board indices of the tiles over it; -1 for one already taken
};

struct Board {
    std::vector<Piece> tiles;
    // A tile is free once each tile over it is marked in taken. An entry of -1 blocks it whatever
    // taken says, so the tile stays out of this whole search; the next Choose builds the lists
    // anew.
    bool Free(std::size_t i, const std::vector<bool>& taken) const {
        for (int over : tiles[i].over)
            if (over < 0 || !taken[static_cast<std::size_t>(over)]) return false;
        return true;
    }
};

// The tray as the bot counts it: whole tiles and lone halves per face; each takes a slot.
struct Tray {
    // slots equals the sum of the counts in both maps, so code that changes one must change the
    // other with it.
    std::map<TileName, int> whole, halves;
    int slots = 0;

    void Add(TileName face, bool half) {
        ++slots;
        ++(half ? halves : whole)[face];
    }
    // False when the take leaves the tray full.
    bool Take(TileType type, TileName face) {
        // Gold uses no slot, so this take succeeds whatever the tray holds.
        if (type == TileType::gold) return true;
        // A half that meets its waiting half becomes a whole in the slot already used, so slots
        // does not grow. With six slots used, among them two wholes and one half of a face, taking
        // the other half makes three wholes, clears them and leaves three slots.
        if (type == TileType::half && halves[face] > 0) {
            --halves[face];
            ++whole[face];
        } else {
            Add(face, type == TileType::half);
        }
        // Clearing comes before the check for a full tray: with six slots used, a third matching
        // tile goes to seven, drops to four and passes, while one that matches nothing stays at
        // seven and fails. Unknown faces pile up under one key and must not clear, since they may
        // differ.
        if (face != kUnknown && whole[face] >= 3) {
            whole[face] -= 3;
            slots -= 3;
        }
        return slots < kSlots;
    }
    // Fewer slots used is better; among equal trays, faces closer to a triple.
    int Value() const {
        // Two tiles of one face and one of another give -300 + 4 + 1 = -295, three different faces
        // -300 + 3 = -297, so the pair wins. Lone halves cost their slot and earn nothing.
        int value = -100 * slots;
        for (const auto& [face, count] : whole)
            if (face != kUnknown) value += count * count;
        return value;
    }
};

bool IsHalf(const Tile& tile) { return tile.tileType == TileType::half; }
TileName Face(const Tile& tile) {
    // The real tileName of these two kinds is ignored, so the greedy search never counts on a
    // match a player could not foresee.
    const bool unreadable = tile.tileType == TileType::question || tile.tileType == TileType::magic;
    return unreadable ? kUnknown : tile.tileName;
}

// Kinds a press takes off the board (a bubble must be popped first, the others never go).
bool TakesPress(TileType type) {
    // A kind not listed here counts as one a press takes, so a new kind that stays on the board
    // has to be added to the list.
    switch (type) {
        case TileType::frozen:
        case TileType::bubble:
        case TileType::empty:
        case TileType::stone:
        case TileType::deFormation: return false;
        default: return true;
    }
}

// A press reaches a tile only through an enabled tap collider on an active object.
bool TappableNow(const Tile& tile, const Transform* container) {
    // A tile under another parent has left the board, even if its object is still active.
    if (!tile.gameObject().activeInHierarchy() || tile.transform().parent() != container) return false;
    const Collider2D* collider = tile.TapCollider();
    return collider && collider->enabled() && tile.isClickable && tile.This_tile_is_free() &&
           TakesPress(tile.tileType);
}

// The best tray value reachable in `depth` more takes.
int Search(const Board& board, std::vector<bool>& taken, const Tray& tray, int depth) {
    // The value is that of the tray at the end of the line, not a sum over the takes on the way.
    if (depth == 0) return tray.Value();
    int best = kLost;
    // Tells two dead ends apart: with no tile left to take the tray is valued as it stands, but
    // when each possible take fills the tray, best stays at kLost.
    bool moved = false;
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        // TappableNow would not do here: a tile uncovered only by the simulated takes is still
        // covered on the live board.
        if (taken[i] || !TakesPress(board.tiles[i].tile->tileType) || !board.Free(i, taken)) continue;
        moved = true;
        Tray next = tray;
        if (!next.Take(board.tiles[i].tile->tileType, Face(*board.tiles[i].tile))) continue;
        // taken is shared by the whole search and must be set back after the call, while the tray
        // is copied for each branch.
        taken[i] = true;
        best = std::max(best, Search(board, taken, next, depth - 1));
        taken[i] = false;
    }
    return moved ? best : tray.Value();
}

// The tiles on the board now, in board-list order.
std::vector<Tile*> BoardTiles(const AllTileController& atc, const Transform* container) {
    // The order matters to MakePlan, which uses a tile's place in this list as its index and its
    // name.
    std::vector<Tile*> tiles;
    for (const Ref<Tile>& tile : atc.tiles_on_board)
        if (tile && tile->gameObject().activeInHierarchy() && tile->transform().parent() == container)
            tiles.push_back(tile.Get());
    return tiles;
}

// The tray as the solver counts it: faces in slot order, lone halves and jokers marked.
TrayModel LiveTray() {
    // With no MatchObject the result is an empty tray. Inactive children are left out, and slots
    // past the model's capacity are dropped from the end.
    std::vector<TraySlot> slots;
    if (const auto* match = MatchObject::instance.Get())
        for (const Transform* child : match->transform().children())
            if (const Tile* t = child->gameObject().GetComponent<Tile>(); t && child->gameObject().activeSelf())
                slots.push_back({t->tileName, IsHalf(*t), t->tileType == TileType::magic});
    if (slots.size() > static_cast<std::size_t>(TrayModel::kCapacity)) slots.resize(TrayModel::kCapacity);
    return TrayModel(slots);
}

// A null tile counts as off the board, so Plan::Matches can pass a reference whose tile is gone.
bool OnBoard(const Tile* tile, const Transform* container) {
    return tile && tile->gameObject().activeInHierarchy() && tile->transform().parent() == container;
}

}  // namespace

// A solver's plan over the board as it lay when the plan was made. The board is described afresh
// (positions in the tile container, kinds and faces as they are now, the probe points), each tile
// named by its index.
struct AutoplayBot::Plan {
    // One index names the same tile here, in level.tiles, in state and in order, so nothing may be
    // inserted or removed once the plan is made.
    std::vector<Ref<Tile>> tiles;
    LevelFile level;
    // Declared before state, which is built from it, so that state is destroyed first.
    std::unique_ptr<BoardModel> model;
    // The board as the plan expects it after the taps made so far.
    std::unique_ptr<BoardState> state;
    // Indices into tiles in the order to tap them; next is the place in order of the first tap not
    // yet made.
    std::vector<int> order;
    std::size_t next = 0;

    // The live board is what the plan expects: the same tiles on the board with the same kinds and
    // faces, and the same tray.
    bool Matches(const Transform* container, std::size_t liveCount) const {
        // The loop below visits only tiles the plan knows. Comparing the counts first catches a
        // tile that has come onto the board since.
        if (liveCount != static_cast<std::size_t>(state->BoardCount())) return false;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Tile* tile = tiles[i].Get();
            const int index = static_cast<int>(i);
            const bool on = OnBoard(tile, container);
            if (on != state->OnBoard(index)) return false;
            if (on && (tile->tileType != state->TypeOf(index) || tile->tileName != state->FaceOf(index))) return false;
        }
        // The tiles can agree while the tray still differs, so it is compared too.
        return LiveTray() == state->Tray();
    }
};

// Defined here because destroying unique_ptr<Plan> needs the complete Plan, which the header only
// declares.
AutoplayBot::AutoplayBot() = default;
AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::Awake() {
    // The bot may be made before the game scene (it waits through the splash): the level and its
    // time count from the level's start.
    Listen(LevelManager::OnEnterGame, [this] {
        // levelNum counts from 0, while the summary shows levels from 1.
        if (const auto* lm = LevelManager::Instance.Get()) m_level = lm->levelNum + 1;
        m_startTime = world().time().time;
        const GameData* data = GameData::Instance();
        // Read once at the level's start, so an undo lesson finished during this level does not
        // count yet. Start leaves the flag alone, so the undo is not tried before this event has
        // fired.
        m_undoTaught = data && data->IsDoneTutorialState(TutorialState::BoosterUndo);
    });
}

void AutoplayBot::Start() {
    // Covers a bot made when a level is already under way; a later OnEnterGame sets both values
    // again.
    if (const auto* lm = LevelManager::Instance.Get()) m_level = lm->levelNum + 1;
    m_startTime = world().time().time;
    InvokeRepeating("Tap", [this] { TapOne(); }, kTapInterval, kTapInterval);
}

void AutoplayBot::Update() {
    // The result leaves Playing only once, so the end time, the cancelled ticks and the request to
    // quit below happen a single time.
    if (m_result != AutoplayResult::Playing) return;
    const auto* lm = LevelManager::Instance.Get();
    if (!lm) return;
    if (lm->gameStatus() == GameState::Win)
        m_result = AutoplayResult::Won;
    else if (lm->gameStatus() == GameState::OutOfSpace)
        m_result = AutoplayResult::OutOfSpace;
    else
        return;
    m_endTime = world().time().time;
    // The name must be the one Start gave to InvokeRepeating.
    CancelInvoke("Tap");
    if (quitsWhenDone) Invoke("Quit", [this] { world().RequestQuit(); }, kQuitDelay);
}

void AutoplayBot::TapOne() {
    const auto* lm = LevelManager::Instance.Get();
    if (m_result != AutoplayResult::Playing || !lm) return;
    if (lm->gameStatus() == GameState::Map) {
        if (playsFromMap) PlayFromMap();
        return;
    }
    if (lm->gameStatus() != GameState::Playing) return;
    // A lesson on show uses up the tick even when nothing could be pressed, so neither the undo
    // nor the plan gets in its way.
    if (FollowLesson()) {
        // The board has gone its own way under the lesson: plan afresh after it.
        m_plan.reset();
        return;
    }
    // A pressed undo changes the board and the tray behind the plan's back, so the plan is
    // dropped.
    if (TryUndoOnce()) {
        m_plan.reset();
        return;
    }
    Tile* tile = nullptr;
    // The solver is not asked again while greedy taps remain. A null tile from FollowPlan means
    // one of two things: with a plan still held, wait this tick; with none, no win was found, and
    // the greedy taps start in this same tick.
    if (m_greedyLeft == 0) {
        tile = FollowPlan();
        if (tile) {
            // The expected board moves on together with the press, and the next tick compares the
            // live board with it. If the press did not take the tile, the two differ and
            // FollowPlan ends up planning afresh.
            m_plan->state->Take(m_plan->order[m_plan->next]);
            ++m_plan->next;
        } else if (!m_plan) {
            m_greedyLeft = kGreedyTaps;
        }
    }
    // The count drops even when Choose finds nothing, so the solver gets another try after five
    // ticks at the latest.
    if (!tile && m_greedyLeft > 0) {
        tile = Choose();
        --m_greedyLeft;
    }
    if (tile) {
        tile->OnMouseDown();
        ++taps;
    }
}

Tile* AutoplayBot::FollowPlan() {
    const auto* atc = AllTileController::instance.Get();
    const Transform* container = atc ? atc->TileContainer() : nullptr;
    if (!container) return nullptr;
    // A plan made here is checked and, if it fits, followed in the same tick.
    if (!m_plan) {
        MakePlan();
        if (!m_plan) return nullptr;
    }
    // Null when the plan has run out or the tile no longer exists; both are then treated as a
    // mismatch.
    Tile* next = m_plan->next < m_plan->order.size()
                     ? m_plan->tiles[static_cast<std::size_t>(m_plan->order[m_plan->next])].Get()
                     : nullptr;
    // Matches compares places, kinds, faces and the tray, but not colliders or isClickable, so the
    // tile itself is tested as well.
    if (m_plan->Matches(container, BoardTiles(*atc, container).size()) && next && TappableNow(*next, container)) {
        m_waited = 0;
        return next;
    }
    // The board is still catching up (a take resolving, a covering not yet refreshed), or it has
    // gone another way than planned.
    if (++m_waited > kPatience) {
        // Reached on the fourth mismatch since the last planned tap or replan: counts 1, 2 and 3
        // only wait. The new plan is followed from the next tick on.
        m_waited = 0;
        MakePlan();
    }
    return nullptr;
}

void AutoplayBot::MakePlan() {
    // Cleared first, so that each early return below leaves no plan, which TapOne takes as the
    // sign to play greedily.
    m_plan.reset();
    const auto* atc = AllTileController::instance.Get();
    const Transform* container = atc ? atc->TileContainer() : nullptr;
    if (!container) return;
    auto plan = std::make_unique<Plan>();
    if (const auto* levels = Levels::instance.Get()) plan->level.levelType = levels->levelType;
    for (Tile* tile : BoardTiles(*atc, container)) {
        TileRecord record;
        // The name is the tile's index, taken before the tile is added: the first is "0". The
        // solver answers with names, and std::stoi below turns them back into indices, so the
        // record and the tile must be added in step.
        record.name = std::to_string(plan->tiles.size());
        record.localPosition = tile->transform().localPosition();
        record.tileType = tile->tileType;
        record.tileName = tile->tileName;
        for (const Ref<Transform>& probe : tile->overlap_small)
            if (probe) record.overlap_small.push_back(probe->localPosition().xy());
        record.small_radius = tile->small_radius;
        record.big_radius = tile->big_radius;
        plan->level.tiles.push_back(std::move(record));
        plan->tiles.push_back(tile);
    }
    SolveOptions options;
    // Bounds how long one tick can spend solving.
    options.nodeBudget = kPlanBudget;
    options.scale = container->lossyScale().x;
    options.tray = LiveTray();
    const SolveResult solved = Solve(plan->level, options);
    // An undecided verdict, as when the budget runs out, gives no plan either.
    if (solved.verdict != SolveVerdict::Winnable) return;
    // Built with the scale and tray the solver was given; with others the expected board would
    // drift from the one the taps were planned on.
    plan->model = std::make_unique<BoardModel>(plan->level, options.scale);
    plan->state = std::make_unique<BoardState>(*plan->model, options.tray);
    for (const std::string& name : solved.tapOrder) plan->order.push_back(std::stoi(name));
    m_plan = std::move(plan);
}

std::string AutoplayBot::SummaryLine() const {
    // m_endTime stays at -1 until Update sees the level end, so an unfinished run is measured up
    // to now.
    const double end = m_endTime >= 0 ? m_endTime : world().time().time;
    std::ostringstream line;
    line << "autoplay: level " << m_level << " ";
    switch (m_result) {
        case AutoplayResult::Won: line << "won"; break;
        case AutoplayResult::OutOfSpace: line << "out of space"; break;
        case AutoplayResult::Playing: line << "still playing when the frames ran out"; break;
    }
    line << ", " << taps << (taps == 1 ? " tap, " : " taps, ") << std::fixed << std::setprecision(1)
         << (end - m_startTime) << " game seconds";
    return line.str();
}

namespace {

// False means there was no active button at the path, and callers use that to try the next choice.
bool PressButtonAt(Transform& root, std::string_view path) {
    Transform* target = root.Find(path);
    auto* button = target && target->gameObject().activeInHierarchy() ? target->gameObject().GetComponent<Button>()
                                                                       : nullptr;
    if (!button) return false;
    button->OnPointerClick();
    return true;
}

// Goes depth first, a parent before its children, and returns the first object whose whole name
// matches, active or not.
Transform* FindNamed(Transform& root, std::string_view name) {
    if (root.gameObject().name == name) return &root;
    for (Transform* child : root.children())
        if (Transform* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// An empty reference, an inactive object or one without a Button gives false and presses nothing.
bool Press(const Ref<GameObject>& object) {
    auto* button = object && object->activeInHierarchy() ? object->GetComponent<Button>() : nullptr;
    if (!button) return false;
    button->OnPointerClick();
    return true;
}

}  // namespace

void AutoplayBot::PlayFromMap() {
    if (!CanvasManager::IsInstanceValid()) return;
    const std::vector<BaseUIMenu*> popups = CanvasManager::OpenedMenus(eUILayer::Popup);
    if (!popups.empty()) {
        BaseUIMenu& top = *popups.back();
        const std::string& id = top.UIIdentifier;
        if (id == GlobalInfo::OpeningStory) {
            // The first start's story: skipped to its end, then its Play.
            if (!PressButtonAt(top.transform(), "Panel/Play")) PressButtonAt(top.transform(), "Skip");
        } else if (id == GlobalInfo::UIStartPopup || id == GlobalInfo::UIStartPopupForSpecial || id == GlobalInfo::Story) {
            PressButtonAt(top.transform(), "Panel/Play");
        } else if (!PressButtonAt(top.transform(), "Panel/Close")) {
            // Without an active close button the popup is left to settle on its own safe choice.
            top.HandleSafeChoice();
        }
        // One popup is answered a tick, and the level button waits until none is open.
        return;
    }
    BaseUIMenu* menu = CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain);
    const GameData* data = GameData::Instance();
    if (!menu || !data) return;
    // Relies on the button's object being called "Level " and the number. Names are compared
    // whole, so "Level 1" is not taken for "Level 12".
    if (Transform* level = FindNamed(menu->transform(), "Level " + std::to_string(data->MaxLevelPlayed())))
        if (auto* button = level->gameObject().GetComponent<Button>()) button->OnPointerClick();
}

bool AutoplayBot::TryUndoOnce() {
    if (m_triedUndo || taps == 0) return false;
    // Taught on an earlier level: the record listed the lesson when this level started.
    if (!m_undoTaught) return false;
    const auto* gm = GameManager::instance.Get();
    const auto* atc = AllTileController::instance.Get();
    const GameData* data = GameData::Instance();
    // Returning before m_triedUndo is set leaves the attempt open, so a later tick tries again
    // once there is something to undo.
    if (!gm || !gm->undo_Booster || !atc || !data || atc->UndoTileList.empty()) return false;
    // From here on the attempt is spent, even if the booster turns out to be locked, too few or
    // not interactable.
    m_triedUndo = true;
    if (!gm->undo_Booster->isUnlock || data->NumberOfUndoBooster() <= 1) return false;
    auto* button = gm->undo_Booster->GetComponent<Button>();
    if (!button || !button->interactable) return false;
    button->OnPointerClick();
    return true;
}

bool AutoplayBot::FollowLesson() {
    const TutorialManager* manager = TutorialManager::Current();
    InGameTutorial1* lesson = manager ? manager->inGameTutorial1.Get() : nullptr;
    // False hands the tick back to normal play; true tells TapOne that the lesson has used it.
    if (!lesson || !lesson->_isShow) return false;
    const LessonRow* row = LessonOfState(lesson->state);
    if (!row) return false;
    switch (row->kind) {
        case TutorialKind::TileSteps: {
            TutorialItemList* step = lesson->TutorialItems ? lesson->TutorialItems->CurrentStep() : nullptr;
            const auto* atc = AllTileController::instance.Get();
            const Transform* container = atc ? atc->TileContainer() : nullptr;
            if (!step) return false;
            // Presses the first tile of the step that can be tapped now, and only one, so the
            // lesson can move on between ticks.
            for (const Ref<Tile>& tile : step->tutorialItems)
                if (tile && TappableNow(*tile, container)) {
                    tile->OnMouseDown();
                    ++taps;
                    break;
                }
            return true;
        }
        // Button presses are not added to taps, which counts tile presses only.
        case TutorialKind::Booster: Press(lesson->pressArea); return true;
        case TutorialKind::Notice: Press(lesson->close); return true;
    }
    return false;
}

int AutoplayBot::ExitCode() const {
    switch (m_result) {
        case AutoplayResult::Won: return 0;
        case AutoplayResult::OutOfSpace: return 3;
        case AutoplayResult::Playing: return 4;
    }
    return 4;
}

// Keeps no state between calls: the board and tray are read afresh from the live objects each
// time.
Tile* AutoplayBot::Choose() {
    const auto* lm = LevelManager::Instance.Get();
    const auto* atc = AllTileController::instance.Get();
    if (!lm || lm->gameStatus() != GameState::Playing || !atc) return nullptr;
    const Transform* container = atc->TileContainer();
    if (!container) return nullptr;

    Board board;
    std::map<const Transform*, int> index;
    for (const Ref<Tile>& tile : atc->tiles_on_board)
        if (tile && tile->gameObject().activeInHierarchy() && tile->transform().parent() == container) {
            index[&tile->transform()] = static_cast<int>(board.tiles.size());
            board.tiles.push_back({tile.Get(), {}});
        }
    // Needs a second pass, because a tile may lie under one that comes later in the list and the
    // index must be complete before it is looked up.
    for (Piece& piece : board.tiles)
        for (const Ref<Transform>& over : piece.tile->tiles_over_me)
            if (over && over->gameObject().activeInHierarchy()) {
                const auto it = index.find(over.Get());
                // Lying over it and no longer on the board: a taken tile not yet refreshed away.
                piece.over.push_back(it == index.end() ? -1 : it->second);
            }

    // Filled with Add, not Take: these tiles are in the tray already, so each counts as a slot and
    // no triple is cleared.
    Tray tray;
    if (const auto* match = MatchObject::instance.Get())
        for (const Transform* child : match->transform().children())
            if (const Tile* t = child->gameObject().GetComponent<Tile>()) tray.Add(Face(*t), IsHalf(*t));

    std::vector<bool> taken(board.tiles.size(), false);
    Tile* best = nullptr;
    int bestScore = 0;
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        const Piece& piece = board.tiles[i];
        // Nothing is marked taken at this point, so Free lets through only tiles with no active
        // tile over them.
        if (!TappableNow(*piece.tile, container) || !board.Free(i, taken)) continue;
        Tray next = tray;
        if (!next.Take(piece.tile->tileType, Face(*piece.tile))) continue;
        taken[i] = true;
        // This take and three more make the four of kLookAhead. The far result counts four times
        // and the tray right after this take settles near ties: with -199 ahead for both, -796 -
        // 295 = -1091 beats -796 - 297 = -1093.
        const int score = Search(board, taken, next, kLookAhead - 1) * 4 + next.Value();
        taken[i] = false;
        // Scores are mostly negative, so the first candidate must be accepted without comparing it
        // to the initial 0. On equal scores the tile earlier in the list stays.
        if (!best || score > bestScore) {
            best = piece.tile;
            bestScore = score;
        }
    }
    // Every take fills the tray: take one anyway, the level is lost either way.
    if (!best)
        for (std::size_t i = 0; i < board.tiles.size() && !best; ++i)
            if (TappableNow(*board.tiles[i].tile, container) && board.Free(i, taken)) best = board.tiles[i].tile;
    return best;
}

}  // namespace tt
