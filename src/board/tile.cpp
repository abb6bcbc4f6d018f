/*
 * Runs a picture tile from its setup on the board, through the tap, to the tray or the coin
 * holder. An accepted tap grows the tile first; when that tween ends, a routine checks the board
 * again and takes the tile. A tray-bound take records the undo, wakes bubble and empty neighbours
 * and reparents the tile. The covering test fills tiles_over_me, which decides whether a tap
 * counts, and the contact lists supply the neighbours to wake. Parenting carries state: a tile
 * counts as on the board only while it is active under the tile container.
 */
#include "board/tile.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "board/all_tile_controller.hpp"
#include "board/booster_counter.hpp"
#include "board/covering_relation.hpp"
#include "board/gold_collector.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tap_through.hpp"
#include "board/tutorial_items.hpp"
#include "board/tutorial_manager.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"

namespace tt {
namespace {

constexpr float kGrowScale = 1.3f;
constexpr float kGrowSeconds = 0.15f;
constexpr float kPlaceSeconds = 0.15f;
constexpr float kBubbleShrinkScale = 0.67f;
constexpr float kBubbleShrinkSeconds = 0.4f;
constexpr float kBubbleBurstScale = 1.5f;
// Two positions may differ by up to 0.09 and still count as one row or column.
constexpr float kRowWindow = 0.09f;
constexpr float kSoundVolume = 0.1f;
constexpr const char* kBubbleBurstPath = "Particle/Bubble/BubbleBlast1";

bool IsBubbleOrEmpty(TileType type) { return type == TileType::bubble || type == TileType::empty; }

// Start gives these kinds one shared face, so code that compares only tileName treats them as
// equal.
bool IsSpecialKind(TileType type) {
    return type == TileType::magic || type == TileType::formation || type == TileType::deFormation ||
           type == TileType::enemy || type == TileType::special_magic;
}

// Keeps the list free of duplicates, as one neighbour can arrive both through the trigger callback
// and through the delayed filter.
template <class T>
void AppendOnce(std::vector<Ref<T>>& list, const Ref<T>& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void EraseAll(std::vector<Ref<T>>& list, const Ref<T>& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The picture of `index` in `list`; a face outside the list is a level data fault, reported with
// the tile and the face, and the picture stays.
void SetFromList(Tile& tile, const std::vector<SpritePtr>& list, int index, const char* listName) {
    // Callers test TileFaceView first, since it is used below unchecked. A face number of 0 gives
    // index -1 and is reported; with 30 pictures, index 29 is the last one accepted.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Error("tile '", tile.gameObject().name, "': face ", ToString(tile.tileName), " has no picture in ",
                   listName, " (", list.size(), " pictures)");
        return;
    }
    tile.TileFaceView->sprite = list[static_cast<std::size_t>(index)];
}

}  // namespace

void Tile::Awake() {
    // Taken before Start, which registers the tile through it. A missing controller leaves the Ref
    // empty, and the later steps test for that.
    allTileController = AllTileController::instance;
    // The tile's picture parts, as the tile builder lays them out: visual root / face, bubble.
    if (Transform* face = transform().ChildAtPath({0, 0})) TileFaceView = face->gameObject().GetComponent<SpriteRenderer>();
    if (Transform* bubble = transform().ChildAtPath({0, 1})) bubbleOfTile = &bubble->gameObject();
}

void Tile::Start() {
    if (auto* atc = allTileController.Get()) atc->covering.Add(*this);
    AssignTileSprite();
    if (IsSpecialKind(tileType)) SetSpecialTileName();
    // The covering test behind this waits 0.1 s, so tiles that start in the same frame have added
    // themselves to the covering by the time it runs.
    StartCoroutine(FindTileOverMe_2());
    if (bubbleOfTile) {
        auto* overlay = bubbleOfTile->GetComponent<SpriteRenderer>();
        auto* gm = GameManager::instance.Get();
        if (tileType == TileType::bubble) {
            if (overlay && gm) overlay->sprite = gm->bubbleTile;
            bubbleOfTile->SetActive(true);
        } else {
            if (overlay) overlay->sprite = nullptr;
            bubbleOfTile->SetActive(false);
        }
    }
    bubbleParticle = Resources::Load(kBubbleBurstPath);
}

Collider2D* Tile::TapCollider() const { return GetComponent<Collider2D>(); }

void Tile::AssignTileSprite() {
    auto* gm = GameManager::instance.Get();
    if (!gm || !TileFaceView) return;
    // Faces count from 1 and pictures from 0: face 4 reads tileSprites[3], which the carrot
    // picture then replaces on a carrot tile. Only the normal, bubble and half cases use this
    // index.
    const int index = TileNumber(tileName) - 1;
    switch (tileType) {
        case TileType::normal:
        case TileType::bubble:
            SetFromList(*this, gm->tileSprites, index, "tileSprites");
            if (tileName == TileNameFromNumber(4) && weapon_type == WeaponType::carrot)
                TileFaceView->sprite = gm->attackTileSprite;
            break;
        case TileType::half: SetFromList(*this, gm->halfTileSprites, index, "halfTileSprites"); break;
        case TileType::gold:
            // Gold pictures go by value, shifted by one, so the value numbered 1 shows picture 0.
            // A gold tile without a value keeps its picture.
            if (goldValue != GoldValue::None)
                SetFromList(*this, gm->goldTileSprite, static_cast<int>(goldValue) - 1, "goldTileSprite");
            break;
        case TileType::frozen: break;
        default: TileFaceView->sprite = gm->KindFace(tileType); break;
    }
}

void Tile::SetSpecialTileName() { tileName = kSpecialTileName; }

void Tile::assign() {
    auto* gm = GameManager::instance.Get();
    if (!gm || !TileFaceView) return;
    // The chosen value is the index itself, without the shift by one that AssignTileSprite
    // applies.
    if (tileType == TileType::normal || tileType == TileType::bubble)
        SetFromList(*this, gm->tileSprites, static_cast<int>(tiel), "tileSprites");
}

void Tile::FindTileOverMe() {
    // Tapped while free and growing on its way to the tray: grown, it reaches under the tiles
    // beside it in the layer above, which do not cover it. It keeps what covered it at the tap.
    if (m_tapPending) return;
    // The old list travels into the search and tiles_over_me stays moved-from until the result is
    // moved back below, so nothing may read it in between.
    Covering found{std::move(tiles_over_me)};
    if (auto* atc = allTileController.Get())
        atc->covering.Find(*this, found);
    else
        found = QueryCovering(*this);
    tiles_over_me = std::move(found.over);
    this_is_a_bottom_tile = found.bottom;

    SpriteRenderer* face = TileFaceView.Get();
    if (!face) return;
    // An uncovered tile gets its colour here but not a true face_up, which Turn_this_tile sets. A
    // covered tile has face_up cleared even when there is no game manager to supply the dark
    // colour.
    if (tiles_over_me.empty()) {
        face->color = col;
    } else {
        if (const auto* gm = GameManager::instance.Get()) face->color = gm->tileDeactiveColor;
        face_up = false;
    }
}

Coroutine Tile::FindTileOverMe_2() {
    StartCoroutine(nearestTileFind());
    co_await WaitForSecondsRealtime(0.1);
    FindTileOverMe();
}

bool Tile::This_tile_is_free() const {
    // With an empty list none_of is true, so a tile without covers is free. Each cover is looked
    // at live, so a tile can become free before the next covering test. A cover that has no Tile
    // blocks for as long as it is active.
    return std::none_of(tiles_over_me.begin(), tiles_over_me.end(), [](const Ref<Transform>& over) {
        if (!over || !over->gameObject().activeInHierarchy()) return false;
        // A cover already tapped is on its way to the tray: the covering test runs again only
        // once it has gone, and a quick finger must not lose the tap on what lies under it.
        const Tile* cover = over->gameObject().GetComponent<Tile>();
        return !cover || (cover->StillOnBoard() && !cover->m_tapPending);
    });
}

void Tile::Turn_this_tile() {
    // The coroutine is started only on an active object. The free test below still runs for a
    // hidden tile and works on the list left by the last covering test.
    if (gameObject().activeInHierarchy()) StartCoroutine(nearestTileFind());
    face_up = This_tile_is_free();
    if (!TileFaceView) return;
    auto* gm = GameManager::instance.Get();
    if (face_up)
        TileFaceView->color = col;
    else if (gm)
        TileFaceView->color = gm->tileDeactiveColor;
}

void Tile::ListOfNearestObjectAfterShuffle() { StartCoroutine(nearestTileFind()); }

// The two paths test depth differently: the contact path takes a neighbour at the same depth or
// exactly one layer step deeper, the filtered path one at the same depth or exactly 0.01 nearer.
// Both compare positions within the tile container, with exact float comparisons.
bool Tile::AcceptsNeighbour(const Tile& other, bool directPath) const {
    const Vec3 mine = transform().localPosition();
    const Vec3 theirs = other.transform().localPosition();
    bool depth;
    if (directPath)
        depth = theirs.z == mine.z || (theirs.z >= mine.z + 0.1f && theirs.z <= mine.z + 0.1f);
    else
        depth = theirs.z == mine.z || (mine.z <= theirs.z + 0.01f && mine.z >= theirs.z + 0.01f);
    // Only the offset across the line counts: dx 0.05 with dy 0.8 is one column, while dx 0.5 with
    // dy 0.5 is refused as a diagonal. How far apart the two lie along the line is not tested, so
    // nearness has to come from the contacts.
    const bool line = std::fabs(mine.x - theirs.x) <= kRowWindow || std::fabs(mine.y - theirs.y) <= kRowWindow;
    return depth && line && IsBubbleOrEmpty(other.tileType);
}

Coroutine Tile::nearestTileFind() {
    co_await WaitForSecondsRealtime(0.01);
    // This pass only adds. An entry that no longer qualifies stays in nearestObjs until
    // OnTriggerExit2D drops it, which is why the take looks at the type again.
    for (const Ref<GameObject>& contact : std::vector<Ref<GameObject>>(nearestObjs_1)) {
        if (!contact) continue;
        const Tile* other = contact->GetComponent<Tile>();
        if (other && AcceptsNeighbour(*other, false)) AppendOnce(nearestObjs, contact);
    }
}

void Tile::OnTriggerEnter2D(Collider2D& other) {
    const Tile* tile = other.GetComponent<Tile>();
    if (!tile || !AcceptsNeighbour(*tile, true)) return;
    AppendOnce(nearestObjs, Ref<GameObject>(other.gameObject()));
}

// Drops the object without testing it, as its type or depth may have changed since it was added.
void Tile::OnTriggerExit2D(Collider2D& other) { EraseAll(nearestObjs, Ref<GameObject>(other.gameObject())); }

void Tile::OnMouseDown() {
    // TappedTileUnder skips tiles that are already growing, so the forwarded call cannot come back
    // into this branch and the chain ends after one step.
    if (m_tapPending) {
        // Grown by its own tap, this tile lies over its neighbours for a moment: the next tap
        // belongs to the tile under the finger.
        if (Tile* below = TappedTileUnder(*this)) below->OnMouseDown();
        return;
    }
    if (!isClickable || !This_tile_is_free()) return;
    switch (tileType) {
        case TileType::normal:
        case TileType::formation:
        case TileType::enemy:
        case TileType::special_magic: {
            const auto* gm = GameManager::instance.Get();
            // Without a game manager the tap counts as an ordinary one. With a booster other than
            // RemoveOneType selected, these four kinds ignore the tap, while half, magic, question
            // and gold tiles grow whatever is selected.
            const Boosters mode = gm ? gm->selectedBoosterType : Boosters::None;
            if (mode == Boosters::None)
                Grow(Routine::Normal);
            else if (mode == Boosters::RemoveOneType)
                UsedOneTileRemoveBooster();
            break;
        }
        case TileType::half: Grow(Routine::Half); break;
        case TileType::magic: Grow(Routine::Magic); break;
        case TileType::question: Grow(Routine::Question); break;
        case TileType::gold: Grow(Routine::Gold); break;
        case TileType::bubble:
        case TileType::empty:
            // Woken by a neighbour already tapped: it turns normal as that one leaves, so a quick
            // finger's tap is taken now, as the tap of a normal tile.
            if (m_wakenBy && m_wakenBy->m_tapPending) Grow(Routine::Normal);
            break;
        case TileType::frozen:
        case TileType::stone:
        case TileType::deFormation: break;
    }
}

void Tile::Grow(Routine routine) {
    // Set before the tween starts. For the next 0.15 s a second tap goes to the tile beneath, the
    // tiles below count this cover as gone, and the covering test leaves this tile alone.
    m_tapPending = true;
    // The callback runs after this call has returned, so it captures a Ref and tests it rather
    // than using a bare this.
    Ref<Tile> self(this);
    // Only a take into the tray wakes the bubble and empty tiles beside it.
    if (routine != Routine::Gold)
        for (Tile* other : TilesWokenByTake()) other->m_wakenBy = self;
    DOScale(transform(), kGrowScale, kGrowSeconds).OnComplete([self, routine] {
        if (self) self->StartRoutine(routine);
    });
}

void Tile::StartRoutine(Routine routine) {
    // Cleared ahead of the early exits. Left set, the tile would keep passing its taps on and
    // skipping covering tests.
    m_tapPending = false;
    // Removed from the board while it grew (remove-one-type, a magic removal): nothing to take.
    if (!StillOnBoard()) return;
    // Tapped as it was being woken, but the neighbour never left: it stays as it was.
    if (IsBubbleOrEmpty(tileType)) {
        DOScale(transform(), 1.0f, kGrowSeconds);
        return;
    }
    switch (routine) {
        case Routine::Normal: StartCoroutine(TreatItLikeANormalTile()); break;
        case Routine::Half: StartCoroutine(TreatItLikeAHalfTile()); break;
        case Routine::Magic: StartCoroutine(TreatItLikeMagicTile()); break;
        case Routine::Question: StartCoroutine(TreatItLikeQuestionTile()); break;
        case Routine::Gold: StartCoroutine(TreatItLikeGoldTile()); break;
    }
}

bool Tile::StillOnBoard() const {
    if (!gameObject().activeInHierarchy()) return false;
    const auto* atc = allTileController.Get();
    // Without a controller or a container the answer is no, so StartRoutine takes nothing and such
    // a tile does not block the ones under it.
    const Transform* container = atc ? atc->TileContainer() : nullptr;
    return container && transform().parent() == container;
}

void Tile::HideTutorialMarker() {
    const auto* lm = LevelManager::Instance.Get();
    if (!lm || !lm->IsCurrentLevelHasTutorial() || !tutorialObject) return;
    CheckAndRemoveItemFromTutorialList();
    tutorialObject->SetActive(false);
}

Coroutine Tile::TreatItLikeANormalTile() { return TakeIntoTray(Routine::Normal); }
Coroutine Tile::TreatItLikeAHalfTile() { return TakeIntoTray(Routine::Half); }
Coroutine Tile::TreatItLikeMagicTile() { return TakeIntoTray(Routine::Magic); }
Coroutine Tile::TreatItLikeQuestionTile() { return TakeIntoTray(Routine::Question); }

// The tray-bound routines differ only in the insertion search, the tray refresh and the wait
// before the board refresh.
Coroutine Tile::TakeIntoTray(Routine routine) {
    // Being free at the tap is not enough: the board may have changed while the tile grew, so the
    // test is repeated before anything is altered.
    if (!This_tile_is_free()) co_return;
    auto* gm = GameManager::instance.Get();
    auto* tray = MatchObject::instance.Get();
    if (!gm || !gm->bottomTileHolder || !tray) co_return;
    // Counted before the tile joins the holder, so n is the first open place. With three tiles
    // there, n is 3 and slot 3 lies at x = -4.02 + 1.34 * 3 = 0.
    const int n = gm->bottomTileHolder->transform().childCount();
    // Must come before the tray search: it resets canMatch and sameTileCount, and it puts the tile
    // under the holder whose children PlaceInTray rearranges.
    TempCommonFunctionForClickOnAnyTile();
    if (routine == Routine::Normal || routine == Routine::Question) isClickable = false;
    if (const auto* lm = LevelManager::Instance.Get(); routine == Routine::Normal && lm && lm->levelNum == 6) {
        PlayerPrefs::SetInt(stored_keys::ViewOn(1), 1);
        if (gm->undo_Booster) gm->undo_Booster->updateBoosterAmount();
        TutorialManager::CheckInGameTutorial(0);
    }
    HideTutorialMarker();
    // The order inside each case is fixed. PlaceInTray reads canMatch and sameTileCount as the
    // search leaves them, and the tray refresh follows once the sibling order is set.
    switch (routine) {
        case Routine::Half:
            tray->GetHalfTileIndex();
            PlaceInTray(n, true);
            tray->RefreshBottomTileListAfterHalfTilePick();
            break;
        case Routine::Magic:
            tray->GetTileIndexForMagicTile();
            PlaceInTray(n, false);
            tray->RefreshBottomTileListAfterMagicTilePick();
            break;
        case Routine::Question:
            tray->GetTileIndex();
            PlaceInTray(n, false);
            tray->RefreshBottomTileListAfterQuestionTilePick();
            break;
        default:
            tray->GetTileIndex();
            PlaceInTray(n, false);
            tray->RefreshBottomTileList();
            break;
    }
    // The slide into the slot takes 0.15 s, so after a normal take the board is refreshed while
    // the tile still moves, after the others once it has arrived. The controller is fetched again
    // because it may have gone during the wait.
    co_await WaitForSeconds(routine == Routine::Normal ? 0.1 : 0.2);
    if (auto* atc = allTileController.Get()) atc->FindTilesOverEachTile();
}

Coroutine Tile::TreatItLikeGoldTile() {
    if (!This_tile_is_free()) co_return;
    auto* gm = GameManager::instance.Get();
    auto* atc = allTileController.Get();
    if (!gm || !gm->goldTileHolder || !atc) co_return;
    // A gold take uses up a move number but, unlike the tray-bound takes, adds no undo record
    // here.
    atc->moveID += 1;
    Transform& coins = gm->goldTileHolder->transform();
    transform().SetParent(&coins);
    isClickable = false;
    HideTutorialMarker();
    if (coins.childCount() > 0) DOLocalMove(transform(), coins.GetChild(0)->position(), kPlaceSeconds);
    if (auto* collector = GoldCollector::instance.Get()) collector->GoldCalculation(goldValue);
    atc->RemoveFromBoard(*this);
    // Longer than the 0.15 s slide, so the tile is hidden only after the slide has ended.
    co_await WaitForSeconds(0.2);
    if (auto* controller = allTileController.Get()) {
        controller->FindTilesOverEachTile();
        // Taking a gold tile can empty the board without any match in the tray, so the win is
        // tested here. One tile left in the tray rules it out, as does a game already ended; a
        // missing tray counts as empty.
        const auto* tray = MatchObject::instance.Get();
        if (controller->tiles_on_board.empty() && (!tray || (tray->bottomCollectedTile.empty() && !tray->GameEnded())))
            if (auto* lm = LevelManager::Instance.Get()) lm->SetGameStatus(GameState::Win);
    }
    gameObject().SetActive(false);
}

void Tile::TempCommonFunctionForClickOnAnyTile() {
    auto* atc = allTileController.Get();
    auto* gm = GameManager::instance.Get();
    auto* tray = MatchObject::instance.Get();
    // Raised before the record is built, so the record carries this take's own number.
    if (atc) atc->moveID += 1;
    if (auto* sound = SoundController::I.Get()) sound->PlaySoundEffect(sound->tapOnTile, kSoundVolume);
    if (atc) {
        // Filled before the SetParent below: localPosition is still relative to the board parent
        // here and would be relative to the tray holder afterwards.
        TileProperties record;
        record.MoveIndex = atc->moveID;
        record.Position = transform().localPosition();
        record.Rotation = transform().eulerAngles();
        record.TileSprite = TileFaceView ? TileFaceView->sprite : nullptr;
        record.tileObject = &gameObject();
        atc->UndoTileList.push_back(record);
    }
    // Walks a copy, so nearestObjs may change while the neighbours react. One empty neighbour uses
    // up three blanks: with exactly three on the board, it and the other two all take this face,
    // and a second empty neighbour is normal by its turn and is skipped.
    for (const Ref<GameObject>& neighbour : std::vector<Ref<GameObject>>(nearestObjs)) {
        if (!neighbour) continue;
        Tile* other = neighbour->GetComponent<Tile>();
        if (!other) continue;
        if (other->tileType == TileType::empty) {
            other->BecomeCopyOf(*this);
            ConvertEmptyTileToNormal();
        } else if (other->tileType == TileType::bubble) {
            // The type changes at once, so the tile plays as normal while its overlay is still
            // shrinking. Its own face was already assigned in Start.
            other->tileType = TileType::normal;
            other->PopBubble(true);
        }
    }
    if (Collider2D* collider = TapCollider()) collider->SetEnabled(false);
    if (gm && gm->bottomTileHolder) transform().SetParent(&gm->bottomTileHolder->transform());
    // Clears what the previous take left behind, so that without a new partner canMatch stays
    // false and the tile goes to the end of the tray.
    if (tray) {
        tray->lastSelectedTile = this;
        tray->sameTileCount = 0;
        tray->canMatch = false;
    }
    StartCoroutine(nearestTileFind());
}

std::vector<Tile*> Tile::TilesWokenByTake() const {
    // Only predicts, changing no tile; blanks stands for the empty tiles the real take would scan.
    // With P, Q, R, S blank in board order and Q the one neighbour, Q, R and S are returned and P
    // is not.
    std::vector<Tile*> woken;
    std::vector<Tile*> blanks;
    if (const auto* atc = allTileController.Get())
        for (const Ref<Tile>& tile : atc->tiles_on_board)
            if (tile && tile->tileType == TileType::empty) blanks.push_back(tile.Get());
    // As the take goes: a blank beside it takes its face, and so do the last two blanks of the
    // board list (ConvertEmptyTileToNormal), wherever they lie.
    for (const Ref<GameObject>& neighbour : nearestObjs) {
        Tile* other = neighbour ? neighbour->GetComponent<Tile>() : nullptr;
        if (!other) continue;
        // Added whatever its type. The mark it gets in Grow matters only while it is bubble or
        // empty, as OnMouseDown reads m_wakenBy in that case alone.
        woken.push_back(other);
        if (other->tileType != TileType::empty) continue;
        std::erase(blanks, other);
        if (blanks.size() < 2) continue;
        woken.insert(woken.end(), blanks.end() - 2, blanks.end());
        blanks.resize(blanks.size() - 2);
    }
    return woken;
}

void Tile::BecomeCopyOf(const Tile& source) {
    // The copy becomes normal even when the source is a half or another kind. The name has to
    // follow the picture, since the remove-one-type booster compares tileName.
    tileType = TileType::normal;
    if (TileFaceView && source.TileFaceView) TileFaceView->sprite = source.TileFaceView->sprite;
    tileName = source.tileName;
}

void Tile::PopBubble(bool withBurst) {
    if (!bubbleOfTile) return;
    auto* overlay = bubbleOfTile->GetComponent<SpriteRenderer>();
    if (overlay) overlay->sortingOrder = 1;
    Ref<Tile> self(this);
    DOScale(bubbleOfTile->transform(), kBubbleShrinkScale, kBubbleShrinkSeconds).OnComplete([self, withBurst] {
        // Both are tested again, as the tile or its overlay may be gone after 0.4 s. The overlay
        // has only shrunk to 0.67 by now, so hiding it is what makes it vanish.
        if (!self || !self->bubbleOfTile) return;
        self->bubbleOfTile->SetActive(false);
        if (auto* renderer = self->bubbleOfTile->GetComponent<SpriteRenderer>()) renderer->sortingOrder = 0;
        if (!withBurst) return;
        if (auto* sound = SoundController::I.Get()) sound->PlaySoundEffect(sound->bubblePop, kSoundVolume);
        if (!self->bubbleParticle) return;
        if (GameObject* burst = Instantiate(self->bubbleParticle, self->transform().position()))
            burst->transform().SetLocalScale(Vec3::One() * kBubbleBurstScale);
    });
}

void Tile::PlaceInTray(int trayLength, bool halfTile) {
    const auto* tray = MatchObject::instance.Get();
    Transform* holder = transform().parent();
    if (!tray || !holder) return;
    if (!tray->canMatch) {
        SetPositionInBottomBar(trayLength);
        return;
    }
    // Once canMatch is set, sameTileCount serves as the child index of the partner tile, not as a
    // number of tiles.
    const int partner = tray->sameTileCount;
    const Transform* partnerTile = partner < holder->childCount() ? holder->GetChild(partner) : nullptr;
    const Tile* partnerAsTile = partnerTile ? partnerTile->gameObject().GetComponent<Tile>() : nullptr;
    if (halfTile && partnerAsTile && partnerAsTile->tileType == TileType::half) {
        // Onto the waiting half's slot: it moves behind the new one in the order, nothing shifts.
        SetPositionInBottomBar(partner);
        // Runs after the sibling change. With A, H, B, C in the tray and a new half N joining H at
        // 1, the order becomes A, N, H, B, C. H goes to slot 1 with N, B to 2 and C to 3, so the
        // old tiles stay where they were.
        for (int i = partner + 1; i < holder->childCount(); ++i)
            DOLocalMove(*holder->GetChild(i), Tile::TraySlot(i - 1), kPlaceSeconds);
        return;
    }
    // Opens a gap behind the partner before the order changes. With four tiles in the tray and the
    // partner at 1, k is 2: the tiles at 2 and 3 slide to slots 3 and 4, and the new tile takes
    // slot 2 at x = -4.02 + 2.68 = -1.34.
    const int k = partner + 1;
    for (int i = k; i < holder->childCount(); ++i) {
        Transform* child = holder->GetChild(i);
        if (child != &transform()) DOLocalMove(*child, Tile::TraySlot(i + 1), kPlaceSeconds);
    }
    SetPositionInBottomBar(k);
}

void Tile::SetPositionInBottomBar(int index) {
    // Child order and slot are set together because later takes address tray tiles by child index
    // and work out their slots from it.
    transform().SetSiblingIndex(index);
    DOLocalMove(transform(), TraySlot(index), kPlaceSeconds);
    DOScale(transform(), MatchObject::kTrayScale, kPlaceSeconds);
}

void Tile::ConvertEmptyTileToNormal() {
    auto* atc = allTileController.Get();
    if (!atc) return;
    std::vector<Tile*> empties;
    for (const Ref<Tile>& tile : atc->tiles_on_board)
        if (tile && tile->tileType == TileType::empty) empties.push_back(tile.Get());
    // The neighbour that set this off is already normal and so not counted. A single leftover
    // blank stays blank.
    if (empties.size() < 2) return;
    empties[empties.size() - 1]->BecomeCopyOf(*this);
    empties[empties.size() - 2]->BecomeCopyOf(*this);
}

void Tile::UsedOneTileRemoveBooster() {
    // Tapping a covered tile leaves the booster selected, so a later tap can still use it.
    if (!This_tile_is_free()) return;
    auto* atc = allTileController.Get();
    auto* gm = GameManager::instance.Get();
    auto* tray = MatchObject::instance.Get();
    if (!atc || !gm || !tray) return;
    // Only the tapped tile has to be free; covered tiles with this face go too. An enemy tile's
    // face also collects formation, magic, deFormation and special_magic tiles.
    const TileName face = tileName;
    std::vector<Ref<GameObject>> collected;
    // An empty tile is blank: the face in its data is not its own, and taking it would break the
    // threes that empty tiles come in.
    for (const Ref<Tile>& tile : atc->tiles_on_board)
        if (tile && tile->tileName == face && tile->tileType != TileType::empty) collected.push_back(&tile->gameObject());
    for (const Ref<GameObject>& object : tray->bottomCollectedTile) {
        if (!object) continue;
        const Tile* tile = object->GetComponent<Tile>();
        if (tile && tile->tileName == face && tile->tileType != TileType::empty) AppendOnce(collected, object);
    }
    for (const Ref<GameObject>& object : collected) {
        Transform& t = object->transform();
        const bool inTray = tray->GetIndexOfGameobjectFromBottomCollectedTile(*object) >= 0;
        Transform* parent = t.parent();
        Transform* grandparent = parent ? parent->parent() : nullptr;
        // Hiding alone would not do: TakeIntoTray counts the holder's children, and a hidden tile
        // left there would put the next one a slot too far. A tray tile moves up to the holder's
        // parent, a board tile two levels above its container; a missing ancestor gives nullptr.
        t.SetParent(inTray ? grandparent : (grandparent ? grandparent->parent() : nullptr));
        object->SetActive(false);
        // A removed tile can no longer be undone: its record would bring back a hidden tile.
        tray->ResetUndoList(*object);
    }
    // The booster ends before the refreshes, which run once after the last tile has gone rather
    // than for each tile.
    gm->selectedBoosterType = Boosters::None;
    atc->FindTotalTilesOnBoard();
    atc->FindTilesOverEachTile();
    tray->RefreshBottomTileList();
}

void Tile::CheckAndRemoveItemFromTutorialList() {
    // The lesson's steps ride on the board this tile belongs to.
    const Levels* level = Levels::instance.Get();
    auto* items = level ? level->GetComponent<TutorialItems>() : nullptr;
    // A count equal to the number of steps, or any other outside the list, means there is no
    // current step and nothing is removed.
    if (!items || items->currentCount < 0 || items->currentCount >= static_cast<int>(items->tutorialSteps.size()))
        return;
    EraseAll(items->tutorialSteps[static_cast<std::size_t>(items->currentCount)].tutorialItems, Ref<Tile>(this));
}

}  // namespace tt
