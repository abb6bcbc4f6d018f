/*
 * Plays boards with random actions and checks that the covering answers the board keeps equal
 * those of a fresh area query. PlayAndCompare notes the tiles at the start, acts through the
 * fixture and calls Mismatch after each action and between waits, stopping at the first
 * difference. It runs on shipped levels and on boards from RandomBoard. The last test counts
 * queries instead, since a relation that asked again every time would pass the comparisons too.
 * Choices come from seeded generators, so the seed and action number in a failure are enough to
 * repeat it.
 */
#include "board/covering_relation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_file.hpp"
#include "board/level_loader.hpp"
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

// The macro must expand to a string literal, as the two parts are joined at compile time.
const std::filesystem::path kLevelsDir = TILETRAIL_ASSETS_DIR "/levels";

std::string Names(const std::vector<Ref<Transform>>& list) {
    std::string names;
    // Each name gets a space in front, which Mismatch's brackets rely on. A reference whose object
    // has been destroyed tests false and is printed as "(gone)".
    for (const Ref<Transform>& t : list) names += " " + (t ? t->gameObject().name : std::string("(gone)"));
    return names;
}

// Every tile of the board as it starts; they are followed wherever they go (tray, strip, removed).
std::vector<Ref<Tile>> AllTiles(const BoardFixture& f) {
    // Has to be called before the first take: tiles that have left the container are no longer
    // among its children. Children without a Tile are passed over.
    std::vector<Ref<Tile>> tiles;
    for (Transform* child : f.container->children())
        if (Tile* tile = child->gameObject().GetComponent<Tile>()) tiles.push_back(tile);
    return tiles;
}

// The first tile whose kept answer differs from a fresh query, described; "" when none does.
std::string Mismatch(BoardFixture& f, const std::vector<Ref<Tile>>& tiles) {
    for (const Ref<Tile>& tile : tiles) {
        // A reference to a destroyed tile is empty and has no answer to compare.
        if (!tile) continue;
        const Covering kept = f.board->covering.Find(*tile);
        const Covering fresh = QueryCovering(*tile);
        if (kept == fresh) continue;
        return "tile " + tile->gameObject().name + ": kept [" + Names(kept.over) + " ] bottom " +
               std::to_string(kept.bottom) + ", queried [" + Names(fresh.over) + " ] bottom " + std::to_string(fresh.bottom);
    }
    return "";
}

std::vector<std::string> Tappable(const BoardFixture& f) {
    std::vector<std::string> names;
    // Looks only at the container's children, so tiles waiting in the tray are never offered for a
    // tap.
    for (const Transform* child : f.container->children()) {
        const Tile* tile = child->gameObject().GetComponent<Tile>();
        if (tile && child->gameObject().activeInHierarchy() && tile->isClickable && tile->This_tile_is_free() &&
            tile->TapCollider()->enabled())
            names.push_back(child->gameObject().name);
    }
    return names;
}

// A synthetic board: three or four layers on whole and half steps, faces in threes, some bubbles
// and halves, and some tiles tested by their centre circle alone.
std::vector<TileSpec> RandomBoard(SeededRandom& rng) {
    struct Cell {
        float x, y;
        int layer;
    };
    std::vector<Cell> cells;
    // The upper bound is exclusive: three or four layers.
    const int layers = rng.Next(3, 5);
    for (int layer = 0; layer < layers; ++layer) {
        // Odd layers are shifted half a step, so a tile can lie over four others. Layer 2 is
        // shifted a quarter step about half the time, which gives uneven overlaps. The draw
        // happens on layer 2 only, and changing the number or order of draws changes the board
        // each seed gives.
        const float offset = layer % 2 == 1 ? 0.5f : (layer == 2 && rng.Next(2) == 0 ? 0.25f : 0.0f);
        // Each layer is smaller than the one below: 42, 30, 20 and 12 cells, of which about one in
        // five is left out.
        const int cols = 6 - layer, rows = 7 - layer;
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                if (rng.Next(5) != 0) cells.push_back({(c + offset) * test::kW, (r + offset) * test::kH, layer});
    }
    std::vector<TileSpec> tiles;
    // Integer division drops the remainder so that faces come out in threes: 83 cells give 27
    // triples, 81 tiles, and two cells stay empty.
    const int triples = static_cast<int>(cells.size()) / 3;
    for (int i = 0; i < triples * 3; ++i) {
        const std::size_t pick = static_cast<std::size_t>(rng.Next(static_cast<int>(cells.size())));
        const Cell cell = cells[pick];
        // A used cell is removed, so no two tiles share a place.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
        TileSpec spec;
        spec.name = "t" + std::to_string(i);
        spec.x = cell.x;
        spec.y = cell.y;
        spec.layer = cell.layer;
        // i / 3 is the same for three tiles in a row: 0 to 2 get face 1, 3 to 5 get face 2, and
        // the faces start over after kFaces.
        spec.face = Face(1 + (i / 3) % BoardFixture::kFaces);
        // 0 makes a bubble and 1 a normal tile without probes, so the two never meet in one tile.
        const int kind = rng.Next(10);
        spec.type = kind == 0 ? TileType::bubble : TileType::normal;
        spec.probes = kind != 1;
        tiles.push_back(spec);
    }
    // Puts lower layers first. A stable sort keeps the drawn order within a layer, so a seed gives
    // the same list with any standard library.
    std::stable_sort(tiles.begin(), tiles.end(), [](const TileSpec& a, const TileSpec& b) { return a.layer < b.layer; });
    return tiles;
}

// Totals added up over all the sequences of a test; the action count also appears in failure
// messages.
struct Played {
    int checks = 0;
    int actions = 0;
};

// Random taps (some in quick succession), undos, shuffles, take-backs and, once the tray is full,
// paid continues, with the kept relation compared with fresh queries right after each action and
// at random moments while it plays out (tiles in flight included).
void PlayAndCompare(BoardFixture& f, std::uint32_t seed, int steps, Played& played) {
    SeededRandom rng(seed);
    const std::vector<Ref<Tile>> tiles = AllTiles(f);
    // Returns false on a difference so that the caller can stop; otherwise one fault would be
    // reported again at each later check.
    auto check = [&](const char* after) {
        ++played.checks;
        const std::string fault = Mismatch(f, tiles);
        EXPECT_EQ(fault, "") << "seed " << seed << ", after " << after << " (action " << played.actions << ")";
        return fault.empty();
    };
    for (int step = 0; step < steps; ++step) {
        if (f.state() == GameState::Win) break;
        const char* action = "a tap";
        if (f.state() == GameState::OutOfSpace) {
            // The popup that offered the continue enables every listed tile's collider as it closes.
            for (const Ref<Tile>& tile : f.board->tiles_on_board)
                if (tile) tile->TapCollider()->SetEnabled(true);
            f.levelManager->SetGameStatus(GameState::Playing);
            // Compared before the continue, because the colliders were changed here and not by the
            // controller.
            if (!check("the continue popup closed")) return;
            f.board->continueGameClick();
            action = "a continue";
        } else {
            // Of 100 equally likely rolls, 12 are undos, 8 shuffles, 10 take-backs and the other
            // 70 taps.
            const int roll = rng.Next(100);
            const std::vector<std::string> candidates = Tappable(f);
            if (roll < 12) {
                f.board->Undo_last_move();
                action = "an undo";
            } else if (roll < 20) {
                f.board->ShuffleAllTile();
                action = "a shuffle";
            } else if (roll < 30) {
                f.board->SelectHintBooster2();
                action = "a take-back";
            } else if (!candidates.empty()) {
                f.Tap(candidates[static_cast<std::size_t>(rng.Next(static_cast<int>(candidates.size())))]);
            } else {
                // When no tile can be tapped at this moment an undo is made instead, so the step
                // still acts.
                f.board->Undo_last_move();
                action = "an undo";
            }
        }
        ++played.actions;
        if (!check(action)) return;
        // One to three waits of 1 to 24 frames. Many end before the movement does, so the next
        // action often meets tiles in flight.
        for (int wait = rng.Next(1, 4); wait > 0; --wait) {
            f.Frames(rng.Next(1, 25));
            if (!check(action)) return;
        }
    }
}

TEST(CoveringRelation, KeptAnswersEqualFreshQueriesOnShippedLevels) {
    const LevelContent& content = RegisterLevelContent(kLevelsDir);
    Played played;
    int sequences = 0;
    // Small and large boards, the first bubbles and halves, and the three the greedy bot lost.
    for (int number : {1, 9, 16, 21, 30, 35, 36, 40}) {
        // Level numbers start at 1, the content lists at 0.
        const auto index = static_cast<std::size_t>(number - 1);
        ASSERT_LT(index, content.usable.size());
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            SCOPED_TRACE("level " + std::to_string(number));
            BoardFixture f;
            f.LoadLevelObject(LevelObjectPath(content.holder.totalLevelObject[index]));
            f.Frames(1);
            // A loaded level gets a frame, these two calls and half a second before play; boards
            // made with Build in the next test are played at once.
            f.board->AllTileDeactivate(false);
            f.board->FindTilesOverEachTile();
            f.Seconds(0.5);
            // Level 9 with seed 2 plays with 2009, so each level and seed pair has its own
            // sequence.
            PlayAndCompare(f, seed * 1000 + static_cast<std::uint32_t>(number), 30, played);
            ++sequences;
        }
    }
    // Written to the test report, where it shows how much was really compared.
    RecordProperty("sequences", sequences);
    RecordProperty("actions", played.actions);
    RecordProperty("checks", played.checks);
}

TEST(CoveringRelation, KeptAnswersEqualFreshQueriesOnSyntheticBoards) {
    Played played;
    int sequences = 0;
    for (std::uint32_t board = 1; board <= 24; ++board) {
        SeededRandom rng(board);
        // Made once per board, so both seeds play the same tiles in different ways.
        const std::vector<TileSpec> tiles = RandomBoard(rng);
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            BoardFixture f;
            f.Build(tiles);
            PlayAndCompare(f, board * 100 + seed, 40, played);
            ++sequences;
        }
    }
    RecordProperty("sequences", sequences);
    RecordProperty("actions", played.actions);
    RecordProperty("checks", played.checks);
}

// A refresh with nothing moved asks no area queries; a take asks again only around the taken tile.
TEST(CoveringRelation, AsksAgainOnlyWhereSomethingMoved) {
    BoardFixture f;
    std::vector<TileSpec> tiles;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            tiles.push_back({"b" + std::to_string(c) + "_" + std::to_string(r), c * test::kW, r * test::kH, 0});
    // Lies over the four tiles at one corner of the 64 below.
    tiles.push_back({"top", 0.5f * test::kW, 0.5f * test::kH, 1});
    f.Build(tiles);
    // The counter already holds the queries of building the board, so only differences from here
    // are checked.
    const std::int64_t start = f.board->covering.queriedTests();
    for (const Ref<Tile>& tile : f.board->tiles_on_board) tile->FindTileOverMe();
    EXPECT_EQ(f.board->covering.queriedTests(), start);

    f.Tap("top");
    f.Settle();
    const std::int64_t afterTap = f.board->covering.queriedTests() - start;
    EXPECT_GT(afterTap, 0);
    // Five tiles have reason to ask, and the limit leaves a little room; asking for the whole
    // board would take at least 65.
    EXPECT_LT(afterTap, 8) << "only the taken tile and the four it lay over ask again";
    EXPECT_TRUE(f.tile("b0_0").This_tile_is_free());
    // Shows that the saved queries did not leave an outdated answer behind.
    EXPECT_EQ(Mismatch(f, AllTiles(f)), "");
}

}  // namespace
}  // namespace tt
