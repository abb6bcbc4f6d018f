#include "board/match_object.hpp"

#include <algorithm>
#include <cstddef>

#include "board/all_tile_controller.hpp"
#include "board/booster_counter.hpp"
#include "board/levels.hpp"
#include "board/story_hooks.hpp"
#include "board/tile.hpp"
#include "board/tutorial_items.hpp"
#include "board/tutorial_manager.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_hooks.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

constexpr float kPackSeconds = 0.15f;
constexpr float kVanishSeconds = 0.1f;
constexpr Vec3 kVanishScale{0.5f, 0.5f, 5.0f};
constexpr float kMergePulseSeconds = 0.1f;
constexpr float kMergePulseScale = 1.75f;
constexpr int kTraySlots = 7;

// Null for a null transform as well as for an object without a Tile, so callers need only one
// test.
Tile* TileOf(const Transform* t) { return t ? t->gameObject().GetComponent<Tile>() : nullptr; }
Tile* TileOf(const Ref<GameObject>& object) { return object ? object->GetComponent<Tile>() : nullptr; }

template <class T>
void AppendOnce(std::vector<Ref<T>>& list, const Ref<T>& item) {
    // TripleScan adds tiles pair by pair, so the middle tile of a run arrives twice. Kept once,
    // the pairs (A, B) and (B, C) leave three entries, which is the size the scan waits for.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

Transform* Grandparent(const Transform& t) { return t.parent() ? t.parent()->parent() : nullptr; }

LevelAvatar* Avatar() {
    const auto* gm = GameManager::instance.Get();
    return gm ? gm->avatar.Get() : nullptr;
}

// A half is worth half a tile: a magic tile that copied one would leave its face half a tile out
// of a multiple of three, and the level could not be cleared. So a half is nothing to copy.
bool Copyable(const Tile& tile) { return tile.tileType != TileType::half; }

// Kinds whose face counts as one whole tile of that face.
bool WholeTileOfItsFace(TileType type) {
    return type == TileType::normal || type == TileType::bubble || type == TileType::question ||
           type == TileType::formation || type == TileType::enemy || type == TileType::special_magic;
}

}  // namespace

// Loads the effects once for later use. Each place that spawns TileDestroy or MergeDestroy tests
// it first, so a missing effect costs only the particles.
void MatchObject::Start() {
    TileDestroy = Resources::Load("Particle/Effects/Items_particles");
    ExplosionDestroy = Resources::Load("Particle/Explosion/Explosion");
    MergeDestroy = Resources::Load("Particle/Merge/MergeParticle");
}

Transform& MatchObject::Holder() const { return transform(); }

// Compares object identity, not face or kind. Besides giving positions, the -1 for an absent
// object lets Compensation tell board tiles from those already in the tray.
int MatchObject::GetIndexOfGameobjectFromBottomCollectedTile(const GameObject& object) const {
    for (std::size_t i = 0; i < bottomCollectedTile.size(); ++i)
        if (bottomCollectedTile[i].Get() == &object) return static_cast<int>(i);
    return -1;
}

// Finds the tray index that belongs to the last taken tile. The first loop gathers the tiles that
// match it and keeps the last index; the second narrows this to the last whole tile of the first
// whole run, or failing that to the last half. Without a match sameTileCount and canMatch keep
// their old values, as nothing here resets them.
void MatchObject::GetTileIndex() {
    tempSameTile.clear();
    const Tile* taken = lastSelectedTile.Get();
    if (!taken || bottomCollectedTile.size() < 2) return;
    for (std::size_t i = 0; i < bottomCollectedTile.size(); ++i) {
        const Tile* tile = TileOf(bottomCollectedTile[i]);
        if (!tile || tile->tileName != taken->tileName) continue;
        if (tile->tileType == taken->tileType || tile->tileType == TileType::half ||
            taken->tileType == TileType::question) {
            tempSameTile.push_back(bottomCollectedTile[i]);
            sameTileCount = static_cast<int>(i);
            canMatch = true;
        }
    }
    // The second loop sees only the gathered tiles. For normal, normal, half at tray indexes 0, 1,
    // 2 it ends at 1, because the half after the whole run stops it; for half, normal, normal it
    // starts at 0 and moves on to 2.
    bool wholeRun = false;
    for (const Ref<GameObject>& object : tempSameTile) {
        const Tile* tile = TileOf(object);
        const int index = GetIndexOfGameobjectFromBottomCollectedTile(*object);
        if (tile->tileType == TileType::normal || tile->tileType == TileType::question) {
            sameTileCount = index;
            canMatch = true;
            wholeRun = true;
        } else if (wholeRun) {
            break;
        } else if (tile->tileType == TileType::half) {
            sameTileCount = index;
        }
    }
}

// Gathers every tray tile of the taken face, whatever its kind, and prefers a half, which the
// taken half can merge with. With a normal at 0 and halves at 1 and 2 the result is 1, the first
// half; without a half it is the last normal tile.
void MatchObject::GetHalfTileIndex() {
    tempSameTile.clear();
    const Tile* taken = lastSelectedTile.Get();
    if (!taken) return;
    for (const Ref<GameObject>& object : bottomCollectedTile) {
        const Tile* tile = TileOf(object);
        if (tile && tile->tileName == taken->tileName) AppendOnce(tempSameTile, object);
    }
    for (const Ref<GameObject>& object : tempSameTile) {
        const Tile* tile = TileOf(object);
        const int index = GetIndexOfGameobjectFromBottomCollectedTile(*object);
        if (tile->tileType == TileType::half) {
            sameTileCount = index;
            canMatch = true;
            break;
        }
        if (tile->tileType == TileType::normal) {
            sameTileCount = index;
            canMatch = true;
        }
    }
}

// Looks for neighbours with equal faces and gives the index of the right one. The loop does not
// stop at the first pair, so the last pair wins: faces 4, 4, 7, 7 end at index 3.
void MatchObject::GetTileIndexForMagicTile() {
    if (bottomCollectedTile.size() < 2) return;
    for (std::size_t i = 0; i + 1 < bottomCollectedTile.size(); ++i) {
        const Tile* a = TileOf(bottomCollectedTile[i]);
        const Tile* b = TileOf(bottomCollectedTile[i + 1]);
        if (a && b && a->tileName == b->tileName) {
            sameTileCount = static_cast<int>(i) + 1;
            canMatch = true;
        }
    }
}

// The holder's child order becomes the list order, which RePack later turns into slots. Face tints
// are also set back to white here.
void MatchObject::RebuildList() {
    bottomCollectedTile.clear();
    for (Transform* child : Holder().children()) {
        bottomCollectedTile.push_back(&child->gameObject());
        if (Tile* tile = TileOf(child); tile && tile->TileFaceView) tile->TileFaceView->color = Color::White();
    }
}

void MatchObject::RefreshBottomTileList() {
    RebuildList();
    StartCoroutine(Match_and_Destroy());
}

// Takes the merging route, because two halves have to become a whole tile before the triple scan
// can count them.
void MatchObject::RefreshBottomTileListAfterHalfTilePick() {
    RebuildList();
    StartCoroutine(Match_and_Merge());
}

void MatchObject::RefreshBottomTileListAfterMagicTilePick() {
    RebuildList();
    StartCoroutine(Match_and_MagicTileConvert());
}

void MatchObject::RefreshBottomTileListAfterQuestionTilePick() {
    RebuildList();
    StartCoroutine(ConvertFromQuestionToNormal());
}

// The const_cast only serves to build a Ref for the comparison. An object that is not in the list
// leaves it unchanged.
void MatchObject::RemoveFromList(const GameObject& object) {
    bottomCollectedTile.erase(std::remove(bottomCollectedTile.begin(), bottomCollectedTile.end(),
                                          Ref<GameObject>(const_cast<GameObject*>(&object))),
                              bottomCollectedTile.end());
}

// The child count is read anew at every step: after a removal the walk goes on at the next index
// of the shortened tray, so a triple that directly follows a removed one waits for the next scan.
void MatchObject::TripleScan() {
    if (Holder().childCount() <= 2) return;
    for (int i = 0; i < Holder().childCount() - 1; ++i) {
        Tile* a = TileOf(Holder().GetChild(i));
        Tile* b = TileOf(Holder().GetChild(i + 1));
        // Halves pair up by merging; three of one face side by side (quick taps, the merge still
        // waiting) are not a triple, or a face would be left with half a tile.
        if (a && b && a->tileName == b->tileName && a->tileType == b->tileType && a->tileType != TileType::half) {
            AppendOnce(TileForDestroy, Ref<GameObject>(a->gameObject()));
            AppendOnce(TileForDestroy, Ref<GameObject>(b->gameObject()));
            if (TileForDestroy.size() == 3) {
                BottomTilesManage();
                TileForDestroy.clear();
            }
        } else if (TileForDestroy.size() != 3) {
            TileForDestroy.clear();
        }
    }
}

void MatchObject::BottomTilesManage() {
    auto* atc = AllTileController::instance.Get();
    const std::vector<Ref<GameObject>> triple(TileForDestroy);
    for (std::size_t i = 0; i < triple.size(); ++i) {
        const Ref<GameObject>& object = triple[i];
        Tile* tile = TileOf(object);
        if (!tile) continue;
        if (atc) atc->RemoveFromBoard(*tile);
        if (TileDestroy) Instantiate(TileDestroy, tile->transform().position());
        destroyCounter += 1;
        Ref<GameObject> vanishing = object;
        DOScale(tile->transform(), kVanishScale, kVanishSeconds).OnComplete([vanishing] {
            if (vanishing) vanishing->SetActive(false);
        });
        SendToMiniGame(*tile, i + 1 == triple.size());
        AdvanceLesson();
        tile->transform().SetParent(Grandparent(tile->transform()));
        if (auto* sound = SoundController::I.Get()) sound->PlaySoundEffect(sound->solveTile, 0.1f);
        ResetUndoList(*object);
    }
    for (const Ref<GameObject>& object : TileForDestroy)
        if (object) RemoveFromList(*object);
}

void MatchObject::BottomTileManageWithMerge() {
    auto* atc = AllTileController::instance.Get();
    for (const Ref<GameObject>& object : TileForMerge) {
        Tile* tile = TileOf(object);
        if (!tile) continue;
        if (atc) atc->RemoveFromBoard(*tile);
        AdvanceLesson();
        object->SetActive(false);
        tile->transform().SetParent(Grandparent(tile->transform()));
        ResetUndoList(*object);
    }
    for (const Ref<GameObject>& object : TileForMerge)
        if (object) RemoveFromList(*object);
    TileForMerge.clear();
}

// A removed tile moves a running tile lesson on by one: past its last step the lesson ends.
void MatchObject::AdvanceLesson() {
    if (!TutorialManager::TileLessonRunning()) return;
    const Levels* level = Levels::instance.Get();
    auto* items = level ? level->GetComponent<TutorialItems>() : nullptr;
    if (!items) return;
    items->currentCount += 1;
    items->ChangeItemLayer();
    if (auto* atc = AllTileController::instance.Get()) atc->EnableTileForClickable();
}

// Moves each tile to the slot of its list index, so it must run after removals: with indexes 0 to
// 2 cleared out of five, the former fourth and fifth tiles slide to slots 0 and 1.
void MatchObject::RePack() {
    for (std::size_t i = 0; i < bottomCollectedTile.size(); ++i)
        if (bottomCollectedTile[i])
            DOLocalMove(bottomCollectedTile[i]->transform(), Tile::TraySlot(static_cast<int>(i)), kPackSeconds);
}

MatchObject::Resolving::Resolving(MatchObject& tray) : m_tray(&tray) { ++tray.m_resolving; }

MatchObject::Resolving::~Resolving() {
    if (m_tray) --m_tray->m_resolving;
}

// Without a level manager there is no status to read, and the game counts as still running.
bool MatchObject::GameEnded() const {
    const auto* lm = LevelManager::Instance.Get();
    if (!lm) return false;
    const GameState state = lm->gameStatus();
    return state == GameState::Win || state == GameState::GameOver || state == GameState::OutOfSpace;
}

Coroutine MatchObject::Match_and_Destroy() {
    const Resolving resolving(*this);
    TileForDestroy.clear();
    co_await WaitForSeconds(0.15);
    TripleScan();
    if (Holder().childCount() == 2) {
        Tile* first = TileOf(Holder().GetChild(0));
        const Tile* second = TileOf(Holder().GetChild(1));
        if (first && second && first->tileType == TileType::magic && CopyIntoMagic(*first, *second))
            StartCoroutine(Match_and_Destroy_whileLevelOfMagic());
    }
    RePack();
    CheckWinAndLose();
    if (!GameEnded()) MagicTileRemove();
}

Coroutine MatchObject::Match_and_Merge() {
    const Resolving resolving(*this);
    TileForMerge.clear();
    co_await WaitForSeconds(0.3);
    for (int i = 0; i + 1 < Holder().childCount(); ++i) {
        Tile* a = TileOf(Holder().GetChild(i));
        Tile* b = TileOf(Holder().GetChild(i + 1));
        if (!a || !b || a->tileName != b->tileName || a->tileType != TileType::half || b->tileType != a->tileType)
            continue;
        a->tileType = TileType::normal;
        a->AssignTileSprite();
        TileForMerge.push_back(&b->gameObject());
        if (MergeDestroy) Instantiate(MergeDestroy, a->transform().position());
        Ref<Transform> pulsing(a->transform());
        DOScale(a->transform(), 1.0f, kMergePulseSeconds).OnComplete([pulsing] {
            if (pulsing) DOScale(*pulsing, kMergePulseScale, kMergePulseSeconds);
        });
        break;
    }
    BottomTileManageWithMerge();
    TileForDestroy.clear();
    TripleScan();
    RePack();
    CheckWinAndLose();
    if (!GameEnded()) MagicTileRemove();
}

Coroutine MatchObject::Match_and_MagicTileConvert() {
    const Resolving resolving(*this);
    co_await WaitForSeconds(0.3);
    for (int p = 1; p < Holder().childCount(); ++p) {
        Tile* magic = TileOf(Holder().GetChild(p));
        const Tile* before = TileOf(Holder().GetChild(p - 1));
        if (!magic || !before || magic->tileType != TileType::magic) continue;
        CopyIntoMagic(*magic, *before);
        break;
    }
    StartCoroutine(Match_and_Destroy_whileLevelOfMagic());
}

Coroutine MatchObject::Match_and_Destroy_whileLevelOfMagic() {
    const Resolving resolving(*this);
    TileForDestroy.clear();
    co_await WaitForSeconds(0.3);
    TripleScan();
    RePack();
    CheckWinAndLose();
    if (!GameEnded()) MagicTileRemove();
}

Coroutine MatchObject::ConvertFromQuestionToNormal() {
    const Resolving resolving(*this);
    // The tile is held from the take: a tap that follows within the wait changes lastSelectedTile,
    // and revealing that one would leave the mystery tile hidden in the tray for good.
    Ref<Tile> revealed = lastSelectedTile;
    co_await WaitForSeconds(0.15);
    if (revealed) {
        revealed->tileType = TileType::normal;
        revealed->AssignTileSprite();
    }
    StartCoroutine(Match_and_Destroy());
}

std::vector<Ref<Tile>> MatchObject::Compensation(TileName face) const {
    const auto* atc = AllTileController::instance.Get();
    if (!atc) return {};
    // Only a whole tile of the face makes up for the copy; blank, coin and joker tiles carry a face
    // in their data that is not theirs to count. Failing a whole tile, a pair of halves does.
    std::vector<Ref<Tile>> whole, halves;
    for (const Ref<Tile>& tile : atc->tiles_on_board) {
        // A tile tapped and growing is on its way to the tray: taking it off the board instead
        // would lose the player's tap.
        if (!tile || tile->tileName != face || tile->tapPending() ||
            GetIndexOfGameobjectFromBottomCollectedTile(tile->gameObject()) >= 0)
            continue;
        if (WholeTileOfItsFace(tile->tileType))
            whole.push_back(tile);
        else if (tile->tileType == TileType::half)
            halves.push_back(tile);
    }
    if (!whole.empty()) return {whole.front()};
    if (halves.size() >= 2) return {halves[0], halves[1]};
    return {};
}

// The copy and the board tile that makes up for it go together, in one step: a board tile taken
// or matched in between would leave the face one tile over. Without a tile to make up for it,
// the magic tile has nothing to copy and stays magic.
bool MatchObject::CopyIntoMagic(Tile& magic, const Tile& source) {
    // All refusals come before the first change, so a failed copy leaves the magic tile as it was.
    if (!Copyable(source) || source.tileType == TileType::magic || Compensation(source.tileName).empty()) return false;
    magic.tileType = source.tileType;
    magic.tileName = source.tileName;
    magic.AssignTileSprite();
    // This searches for the compensation again, now that the magic tile itself bears the face. It
    // is passed over because it is in bottomCollectedTile, so the list must be up to date before a
    // copy.
    ManageOtherTiles(magic.tileName);
    return true;
}

void MatchObject::ManageOtherTiles(TileName face) {
    sameTiles = Compensation(face);
    auto* atc = AllTileController::instance.Get();
    if (!atc) return;
    for (const Ref<Tile>& ref : std::vector<Ref<Tile>>(sameTiles)) {
        Tile& tile = *ref;
        // Neighbours are converted while the tile still has its place and data on the board,
        // before it is hidden and moved out.
        nearestObjectConvert(tile);
        tile.gameObject().SetActive(false);
        Transform* grandparent = Grandparent(tile.transform());
        tile.transform().SetParent(grandparent ? grandparent->parent() : nullptr);
        DOLocalMove(tile.transform(), {xPos, yPos, zPos}, 0.0001f);
        atc->RemoveFromBoard(tile);
        ResetUndoList(tile.gameObject());
    }
}

// Gives the neighbours of a compensating tile the effect of its leaving: an empty one takes over a
// copy of it and a bubble becomes a normal tile. It walks a copy of the list, so changes to
// nearestObjs during the conversion cannot upset the loop.
void MatchObject::nearestObjectConvert(Tile& tile) {
    for (const Ref<GameObject>& neighbour : std::vector<Ref<GameObject>>(tile.nearestObjs)) {
        Tile* other = TileOf(neighbour);
        if (!other) continue;
        if (other->tileType == TileType::empty) {
            other->BecomeCopyOf(tile);
            tile.ConvertEmptyTileToNormal();
        } else if (other->tileType == TileType::bubble) {
            other->tileType = TileType::normal;
            other->PopBubble(false);
        }
    }
}

void MatchObject::MagicTileRemove() {
    auto* atc = AllTileController::instance.Get();
    // The explicit empty test matters because all_of is true for an empty list. A null entry makes
    // the condition false, which is why the loop below can use each tile without testing it.
    if (atc && !atc->tiles_on_board.empty() &&
        std::all_of(atc->tiles_on_board.begin(), atc->tiles_on_board.end(),
                    [](const Ref<Tile>& tile) { return tile && tile->tileType == TileType::magic; })) {
        // Jokers still waiting in the tray are among them: they leave the tray list as they leave
        // the holder, or the end check below would count a tray that is no longer there.
        for (const Ref<Tile>& tile : std::vector<Ref<Tile>>(atc->tiles_on_board)) {
            tile->gameObject().SetActive(false);
            tile->transform().SetParent(Grandparent(tile->transform()));
            atc->RemoveFromBoard(*tile);
            RemoveFromList(tile->gameObject());
        }
    }
    // Checked even when nothing was removed; when the last jokers go, board and tray can become
    // empty here and the level is won.
    CheckWinAndLose();
}

void MatchObject::CheckWinAndLose() {
    if (GameEnded()) return;
    const int n = static_cast<int>(bottomCollectedTile.size());
    const auto* atc = AllTileController::instance.Get();
    const bool boardEmpty = !atc || atc->tiles_on_board.empty();
    auto* lm = LevelManager::Instance.Get();
    if (n > 0 || !boardEmpty) {
        if (n >= kTraySlots && lm && m_resolving <= 1) lm->SetGameStatus(GameState::OutOfSpace);
    } else if (const auto* level = Levels::instance.Get(); level && level->levelType == LevelType::Normal && lm) {
        lm->SetGameStatus(GameState::Win);
    }
    if (lm && lm->levelNum == 18 && n > 2 && lm->gameStatus() == GameState::Playing) {
        // Asked on every later visit too until the lesson is done: one cut short by quitting the
        // level shows again.
        TutorialManager::CheckInGameTutorial(0);
        if (!PlayerPrefs::HasKey(stored_keys::ViewOn(3))) {
            PlayerPrefs::SetInt(stored_keys::ViewOn(3), 1);
            if (const auto* gm = GameManager::instance.Get(); gm && gm->hint_Booster)
                gm->hint_Booster->updateBoosterAmount();
        }
    }
    LevelAvatar* avatar = Avatar();
    if (n > 5) {
        animastart = false;
        if (avatar) avatar->Frightened();
    } else if (!animastart) {
        if (avatar) avatar->Idle_Loop();
        animastart = true;
    }
}

// Removes every undo entry of a tile that has left play and closes the gap. If the second of four
// entries goes, the rest are renumbered 1, 2, 3 and moveID falls by one.
void MatchObject::ResetUndoList(const GameObject& tile) {
    auto* atc = AllTileController::instance.Get();
    if (!atc) return;
    auto& list = atc->UndoTileList;
    const auto removed = std::remove_if(list.begin(), list.end(),
                                        [&tile](const TileProperties& p) { return p.tileObject.Get() == &tile; });
    // The distance must be taken before erase, which shortens the list and invalidates these
    // iterators.
    atc->moveID -= static_cast<int>(std::distance(removed, list.end()));
    list.erase(removed, list.end());
    for (std::size_t i = 0; i < list.size(); ++i) list[i].MoveIndex = static_cast<int>(i) + 1;
}

}  // namespace tt
