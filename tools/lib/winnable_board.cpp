/*
 * Builds a level's tile stack from a shape and a seed, then gives out faces along an order in
 * which the tiles can really be taken, so that following that order completes triples as it goes.
 * Positions come first, because the covering they create decides the order; coins and surplus
 * tiles leave the order before faces are dealt. Until the end, every list holds indexes into
 * `level.tiles`, so tiles are erased only after the last face and kind is set.
 */
#include "lib/winnable_board.hpp"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/tile_geometry.hpp"
#include "lib/board_model.hpp"

namespace tt {
namespace {

// Chance of starting another face when that is allowed; otherwise the tile goes to a face already
// open.
constexpr double kOpenNewFace = 0.5;

TileRecord MakeTile(int index, float column, float row, int layer) {
    TileRecord tile;
    tile.name = "tile_" + std::to_string(index + 1);
    tile.localPosition = {column * TileGeometry::kTileWidth, row * TileGeometry::kTileHeight,
                          TileGeometry::LayerZ(layer - 1)};
    tile.layerNo = layer;
    tile.overlap_small.assign(TileGeometry::kProbePoints.begin(), TileGeometry::kProbePoints.end());
    tile.small_radius = TileGeometry::kSmallRadius;
    tile.big_radius = TileGeometry::kBigRadius;
    return tile;
}

// A random order in which every tile is free when it is taken.
std::vector<int> RandomTakeOrder(const LevelFile& level, std::mt19937& rng) {
    // Only the covering is used here, so the tiles need no faces yet.
    const BoardModel model(level);
    std::vector<int> over(level.tiles.size());
    std::vector<int> free;
    for (int i = 0; i < model.TileCount(); ++i) {
        // Counts the tiles still lying over each one; a tile becomes free when its count reaches
        // zero.
        over[static_cast<std::size_t>(i)] = static_cast<int>(model.CoveredBy(i).size());
        if (over[static_cast<std::size_t>(i)] == 0) free.push_back(i);
    }
    std::vector<int> order;
    while (!free.empty()) {
        const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng);
        const int tile = free[pick];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        order.push_back(tile);
        for (int under : model.Covers(tile))
            if (--over[static_cast<std::size_t>(under)] == 0) free.push_back(under);
    }
    return order;
}

}  // namespace

LevelFile MakeWinnableBoard(const WinnableBoardShape& shape, uint32_t seed) {
    // One seed repeats its board with the same standard library; the distributions and
    // std::shuffle may draw differently in another one.
    std::mt19937 rng(seed);
    LevelFile level;
    int index = 0;
    for (int layer = 1; layer <= shape.layers; ++layer) {
        const int inset = (layer - 1) % 2;
        for (int r = 0; r < shape.rows - inset; ++r)
            for (int c = 0; c < shape.columns - inset; ++c)
                level.tiles.push_back(MakeTile(index++, static_cast<float>(c) + 0.5f * static_cast<float>(inset),
                                               -static_cast<float>(r) - 0.5f * static_cast<float>(inset), layer));
    }
    // Piles stand two columns apart with a gap beside the grid: for 7 columns (0 to 6) they are at
    // 8, 10, 12.
    for (int t = 0; t < shape.towers; ++t)
        for (int h = 1; h <= shape.towerHeight; ++h)
            level.tiles.push_back(MakeTile(index++, static_cast<float>(shape.columns + 1 + 2 * t), -1, h));

    std::vector<int> order = RandomTakeOrder(level, rng);
    std::vector<int> coins;
    for (int i = 0; i < shape.coins && !order.empty(); ++i) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, order.size() - 1)(rng);
        coins.push_back(order[at]);
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<int> dropped;
    while (order.size() % 3 != 0) {
        dropped.push_back(order.back());
        order.pop_back();
    }

    // Shuffling breaks the link to the take order. No second face may open then, so each three
    // successive entries share one face.
    if (shape.openFaces == 0) std::shuffle(order.begin(), order.end(), rng);
    struct Open {
        int face;
        int count;
    };
    std::vector<Open> open;
    std::uniform_real_distribution<double> chance(0, 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int remaining = static_cast<int>(order.size() - i);
        // Tiles needed to finish the open faces. A new face needs three more: with 3 tiles left
        // and one face at count 1, need is 2 and 2 + 3 > 3, so none opens and no triple stays
        // incomplete.
        int need = 0;
        for (const Open& face : open) need += 3 - face.count;
        const bool mayOpen = static_cast<int>(open.size()) < shape.openFaces && need + 3 <= remaining;
        std::size_t slot;
        if (open.empty() || (mayOpen && chance(rng) < kOpenNewFace)) {
            int face;
            // Redraws a face that is already open, unless as many are open as there are faces;
            // without that exit, `openFaces` above `faces` would loop forever.
            do {
                face = std::uniform_int_distribution<int>(1, shape.faces)(rng);
            } while (std::any_of(open.begin(), open.end(), [face](const Open& o) { return o.face == face; }) &&
                     static_cast<int>(open.size()) < shape.faces);
            open.push_back({face, 0});
            slot = open.size() - 1;
        } else {
            slot = std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng);
        }
        level.tiles[static_cast<std::size_t>(order[i])].tileName = TileNameFromNumber(open[slot].face);
        if (++open[slot].count == 3) open.erase(open.begin() + static_cast<std::ptrdiff_t>(slot));
    }
    for (int coin : coins) {
        TileRecord& tile = level.tiles[static_cast<std::size_t>(coin)];
        tile.tileType = TileType::gold;
        tile.goldValue = GoldValue::Three;
    }
    // Drawn from the order alone, so neither coins nor dropped tiles become mysteries.
    std::vector<int> faced = order;
    std::shuffle(faced.begin(), faced.end(), rng);
    for (int i = 0; i < shape.mysteries && i < static_cast<int>(faced.size()); ++i)
        level.tiles[static_cast<std::size_t>(faced[static_cast<std::size_t>(i)])].tileType = TileType::question;

    // The dropped tiles are bottom tiles at the end of the order: nothing is left over them then.
    std::sort(dropped.begin(), dropped.end(), std::greater<>());
    // Highest index first, so an erase does not shift the ones still to come.
    for (int tile : dropped) level.tiles.erase(level.tiles.begin() + tile);
    for (std::size_t i = 0; i < level.tiles.size(); ++i) level.tiles[i].name = "tile_" + std::to_string(i + 1);
    RefreshFaceUp(level);
    return level;
}

}  // namespace tt
