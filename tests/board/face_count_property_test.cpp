#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tile_geometry.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/random.hpp"
#include "platform/transform.hpp"
#include "support/board_fixture.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::Face;
using test::TileSpec;

// A board that the level rules accept: whole tiles of a face come in threes (a pair of halves
// stands for one whole tile, a mystery or bubble tile counts under its face), empty tiles in
// threes; magic and gold tiles need no partner. Tiles sit on three layers of grid cells.
std::vector<TileSpec> RandomBoard(SeededRandom& rng) {
    struct Kind {
        TileType type;
        TileName face;
    };
    std::vector<Kind> kinds;
    const int faces = rng.Next(2, 6);
    for (int face = 1; face <= faces; ++face) {
        const int units = 3 * rng.Next(1, 3);
        for (int u = 0; u < units; ++u) {
            const double r = rng.NextDouble();
            if (r < 0.12) {
                kinds.push_back({TileType::half, Face(face)});
                kinds.push_back({TileType::half, Face(face)});
            } else if (r < 0.2) {
                kinds.push_back({TileType::question, Face(face)});
            } else if (r < 0.3) {
                kinds.push_back({TileType::bubble, Face(face)});
            } else {
                kinds.push_back({TileType::normal, Face(face)});
            }
        }
    }
    if (rng.Next(2) == 1)
        for (int i = 0; i < 3; ++i) kinds.push_back({TileType::empty, Face(12)});
    for (int i = rng.Next(3); i > 0; --i) kinds.push_back({TileType::magic, Face(1)});
    if (rng.Next(3) == 0) kinds.push_back({TileType::gold, Face(1)});

    struct Cell {
        float x, y;
        int layer;
    };
    std::vector<Cell> cells;
    const float w = TileGeometry::kTileWidth, h = TileGeometry::kTileHeight;
    for (int layer = 0; layer < 3; ++layer) {
        const float offset = layer == 1 ? 0.5f : 0.0f;
        const int cols = 6 - layer, rows = 6 - layer;
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) cells.push_back({(c + offset) * w, (r + offset) * h, layer});
    }
    std::vector<TileSpec> tiles;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::size_t pick = static_cast<std::size_t>(rng.Next(static_cast<int>(cells.size())));
        const Cell cell = cells[pick];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
        TileSpec spec;
        spec.name = "t" + std::to_string(i);
        spec.x = cell.x;
        spec.y = cell.y;
        spec.layer = cell.layer;
        spec.type = kinds[i].type;
        spec.face = kinds[i].face;
        spec.gold = GoldValue::Three;
        tiles.push_back(spec);
    }
    // Lower layers first, as the level files list them.
    std::stable_sort(tiles.begin(), tiles.end(), [](const TileSpec& a, const TileSpec& b) { return a.layer < b.layer; });
    return tiles;
}

// Counted over the board (tile container) and the tray, in half tiles so a half counts 1 and a
// whole tile 2. Empty faces must be a multiple of three tiles, every other face of 6 half units.
std::string FaceCountFault(const BoardFixture& f) {
    std::map<int, int> halfUnits;
    int empties = 0;
    auto count = [&](const Transform& holder) {
        for (const Transform* child : holder.children()) {
            if (!child->gameObject().activeSelf()) continue;
            const Tile* tile = child->gameObject().GetComponent<Tile>();
            switch (tile->tileType) {
                case TileType::magic:
                case TileType::gold:
                case TileType::stone:
                case TileType::frozen: break;
                case TileType::empty: ++empties; break;
                case TileType::half: halfUnits[TileNumber(tile->tileName)] += 1; break;
                default: halfUnits[TileNumber(tile->tileName)] += 2; break;
            }
        }
    };
    count(*f.container);
    count(f.tray->transform());
    std::string fault;
    if (empties % 3 != 0) fault += " empty tiles: " + std::to_string(empties);
    for (const auto& [face, units] : halfUnits)
        if (units % 6 != 0) fault += " name_" + std::to_string(face) + ": " + std::to_string(units) + " half units";
    return fault;
}

std::vector<std::string> Tappable(const BoardFixture& f) {
    std::vector<std::string> names;
    for (const Transform* child : f.container->children()) {
        const Tile* tile = child->gameObject().GetComponent<Tile>();
        if (child->gameObject().activeSelf() && tile->isClickable && tile->This_tile_is_free() &&
            tile->TapCollider()->enabled())
            names.push_back(child->gameObject().name);
    }
    return names;
}

// Random taps, one to three in quick succession, then a pause that lets everything finish.
TEST(FaceCountProperty, EveryFaceCountStaysAMultipleOfThree) {
    constexpr int kBoards = 300;
    int won = 0, outOfSpace = 0, taps = 0;
    for (int seed = 1; seed <= kBoards; ++seed) {
        SeededRandom rng(static_cast<uint32_t>(seed));
        BoardFixture f;
        f.Build(RandomBoard(rng));
        ASSERT_EQ(FaceCountFault(f), "") << "seed " << seed << " at the start";
        for (int burst = 0; burst < 80 && f.state() == GameState::Playing; ++burst) {
            std::vector<std::string> candidates = Tappable(f);
            if (candidates.empty()) break;
            const int inBurst = 1 + rng.Next(3);
            for (int i = 0; i < inBurst && !candidates.empty(); ++i) {
                f.Tap(candidates[static_cast<std::size_t>(rng.Next(static_cast<int>(candidates.size())))]);
                ++taps;
                f.Frames(1 + rng.Next(12));
                candidates = Tappable(f);
            }
            f.Seconds(1.2);
            ASSERT_EQ(FaceCountFault(f), "") << "seed " << seed << " after burst " << burst;
        }
        won += f.state() == GameState::Win;
        outOfSpace += f.state() == GameState::OutOfSpace;
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(outOfSpace, 0);
    RecordProperty("taps", taps);
}

}  // namespace
}  // namespace tt
