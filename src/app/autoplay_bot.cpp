#include "app/autoplay_bot.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "common/tile_types.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/transform.hpp"

namespace tt {
namespace {

constexpr int kSlots = 7;
constexpr int kLost = -1000000;
// Stands for the face of a tile the bot cannot read.
constexpr TileName kUnknown = TileName::None;

struct Piece {
    Tile* tile;
    std::vector<int> over;  // board indices of the tiles over it; -1 for one already taken
};

struct Board {
    std::vector<Piece> tiles;
    bool Free(std::size_t i, const std::vector<bool>& taken) const {
        for (int over : tiles[i].over)
            if (over < 0 || !taken[static_cast<std::size_t>(over)]) return false;
        return true;
    }
};

// The tray as the bot counts it: whole tiles and lone halves per face; each takes a slot.
struct Tray {
    std::map<TileName, int> whole, halves;
    int slots = 0;

    void Add(TileName face, bool half) {
        ++slots;
        ++(half ? halves : whole)[face];
    }
    // False when the take leaves the tray full.
    bool Take(TileType type, TileName face) {
        if (type == TileType::gold) return true;
        if (type == TileType::half && halves[face] > 0) {
            --halves[face];
            ++whole[face];
        } else {
            Add(face, type == TileType::half);
        }
        if (face != kUnknown && whole[face] >= 3) {
            whole[face] -= 3;
            slots -= 3;
        }
        return slots < kSlots;
    }
    // Fewer slots used is better; among equal trays, faces closer to a triple.
    int Value() const {
        int value = -100 * slots;
        for (const auto& [face, count] : whole)
            if (face != kUnknown) value += count * count;
        return value;
    }
};

bool IsHalf(const Tile& tile) { return tile.tileType == TileType::half; }
TileName Face(const Tile& tile) {
    const bool unreadable = tile.tileType == TileType::question || tile.tileType == TileType::magic;
    return unreadable ? kUnknown : tile.tileName;
}

// Kinds a press takes off the board (a bubble must be popped first, the others never go).
bool TakesPress(TileType type) {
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
    if (!tile.gameObject().activeInHierarchy() || tile.transform().parent() != container) return false;
    const Collider2D* collider = tile.TapCollider();
    return collider && collider->enabled() && tile.isClickable && tile.This_tile_is_free() &&
           TakesPress(tile.tileType);
}

// The best tray value reachable in `depth` more takes.
int Search(const Board& board, std::vector<bool>& taken, const Tray& tray, int depth) {
    if (depth == 0) return tray.Value();
    int best = kLost;
    bool moved = false;
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        if (taken[i] || !TakesPress(board.tiles[i].tile->tileType) || !board.Free(i, taken)) continue;
        moved = true;
        Tray next = tray;
        if (!next.Take(board.tiles[i].tile->tileType, Face(*board.tiles[i].tile))) continue;
        taken[i] = true;
        best = std::max(best, Search(board, taken, next, depth - 1));
        taken[i] = false;
    }
    return moved ? best : tray.Value();
}

}  // namespace

void AutoplayBot::Start() {
    InvokeRepeating("Tap", [this] { TapOne(); }, kTapInterval, kTapInterval);
}

void AutoplayBot::TapOne() {
    if (Tile* tile = Choose()) {
        tile->OnMouseDown();
        ++taps;
    }
}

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
    for (Piece& piece : board.tiles)
        for (const Ref<Transform>& over : piece.tile->tiles_over_me)
            if (over && over->gameObject().activeInHierarchy()) {
                const auto it = index.find(over.Get());
                // Lying over it and no longer on the board: a taken tile not yet refreshed away.
                piece.over.push_back(it == index.end() ? -1 : it->second);
            }

    Tray tray;
    if (const auto* match = MatchObject::instance.Get())
        for (const Transform* child : match->transform().children())
            if (const Tile* t = child->gameObject().GetComponent<Tile>()) tray.Add(Face(*t), IsHalf(*t));

    std::vector<bool> taken(board.tiles.size(), false);
    Tile* best = nullptr;
    int bestScore = 0;
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        const Piece& piece = board.tiles[i];
        if (!TappableNow(*piece.tile, container) || !board.Free(i, taken)) continue;
        Tray next = tray;
        if (!next.Take(piece.tile->tileType, Face(*piece.tile))) continue;
        taken[i] = true;
        const int score = Search(board, taken, next, kLookAhead - 1) * 4 + next.Value();
        taken[i] = false;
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
