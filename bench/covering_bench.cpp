// The board-wide covering refresh of a 500-tile, three-layer board built with the real tile
// geometry: every tile runs its covering test once. "ByQueries" asks the collision areas afresh for
// every tile, as the covering test did before the relation was kept; the others read the kept
// relation after what a refresh follows in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/tile.hpp"
#include "board/tile_builder.hpp"
#include "board/tile_geometry.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

struct Layer {
    int columns, rows;
};
constexpr std::array<Layer, 3> kLayers = {Layer{12, 17}, Layer{11, 16}, Layer{10, 12}};  // 500 tiles

struct Board {
    World world;
    AllTileController* controller = nullptr;
    Transform* container = nullptr;
    Transform* tray = nullptr;

    Board() {
        controller = &world.CreateObject("AllTileController").AddComponent<AllTileController>();
        tray = &world.CreateObject("BottomTileHolder").transform();
        tray->SetLocalPosition({0, -20, 0});
        GameObject& root = world.CreateObject("LevelBoard");
        GameObject& level = world.CreateObject("Level", &root.transform());
        container = &world.CreateObject("Tiles", &level.transform()).transform();
        controller->StartLevel(level.transform(), 1.1f, 0.1f);
        int n = 0;
        for (int layer = 0; layer < static_cast<int>(kLayers.size()); ++layer) {
            const float shift = 0.5f * static_cast<float>(layer);
            for (int row = 0; row < kLayers[layer].rows; ++row)
                for (int column = 0; column < kLayers[layer].columns; ++column) {
                    TileDescription tile;
                    tile.name = "tile_" + std::to_string(++n);
                    tile.localPosition = {TileGeometry::kTileWidth * (static_cast<float>(column) + shift),
                                          TileGeometry::kTileHeight * (static_cast<float>(row) + shift),
                                          TileGeometry::LayerZ(layer)};
                    tile.layerNo = layer + 1;
                    BuildTile(tile, *container);
                }
        }
        controller->FindTotalTilesOnBoard();
        world.Step(1.0f / 60);
        Refresh();
    }

    void Refresh() const {
        for (const Ref<Tile>& tile : controller->tiles_on_board) tile->FindTileOverMe();
    }
};

// Before: a tile with no board controller asks the collision areas every time.
void BM_RefreshByQueries(benchmark::State& state) {
    Board board;
    for (const Ref<Tile>& tile : board.controller->tiles_on_board) tile->allTileController = nullptr;
    for (auto _ : state) board.Refresh();
    state.SetItemsProcessed(state.iterations() * static_cast<long>(board.controller->tiles_on_board.size()));
}
BENCHMARK(BM_RefreshByQueries)->Unit(benchmark::kMicrosecond);

// Nothing on the board moved; with argument 1 something elsewhere did (in play something always
// has), so the kept placements are compared with the live ones first.
void BM_RefreshKept(benchmark::State& state) {
    Board board;
    const std::int64_t before = board.controller->covering.queriedTests();
    const Vec3 trayAt = board.tray->localPosition();
    bool nudged = false;
    for (auto _ : state) {
        if (state.range(0)) {
            nudged = !nudged;
            board.tray->SetLocalPosition(trayAt + Vec3{nudged ? 0.5f : 0.0f, 0, 0});
        }
        board.Refresh();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(board.controller->tiles_on_board.size()));
    state.counters["queried_tests"] = benchmark::Counter(
        static_cast<double>(board.controller->covering.queriedTests() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshKept)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A top tile taken into the tray (its tap collider off) and put back by an undo (on again), each
// followed by a refresh; only the refresh after one of the two is timed.
void RefreshAfterTakeOrUndo(benchmark::State& state, bool timeTheTake) {
    Board board;
    Tile& taken = *board.controller->tiles_on_board[420];
    Transform& t = taken.transform();
    const Vec3 home = t.localPosition();
    auto move = [&](bool toTray) {
        taken.TapCollider()->SetEnabled(!toTray);
        t.SetParent(toTray ? board.tray : board.container);
        t.SetLocalPosition(toTray ? Vec3{} : home);
    };
    std::int64_t queried = 0;
    for (auto _ : state) {
        for (const bool toTray : {true, false}) {
            const bool timed = toTray == timeTheTake;
            if (!timed) state.PauseTiming();
            move(toTray);
            const std::int64_t before = board.controller->covering.queriedTests();
            board.Refresh();
            if (timed) queried += board.controller->covering.queriedTests() - before;
            if (!timed) state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(board.controller->tiles_on_board.size()));
    state.counters["queried_tests"] = benchmark::Counter(static_cast<double>(queried), benchmark::Counter::kAvgIterations);
}

void BM_RefreshKeptAfterTake(benchmark::State& state) { RefreshAfterTakeOrUndo(state, true); }
BENCHMARK(BM_RefreshKeptAfterTake)->Unit(benchmark::kMicrosecond);

void BM_RefreshKeptAfterUndo(benchmark::State& state) { RefreshAfterTakeOrUndo(state, false); }
BENCHMARK(BM_RefreshKeptAfterUndo)->Unit(benchmark::kMicrosecond);

// The refresh after a shuffle: every tile has taken another's place, so every tile asks again.
// With argument 0 the tiles ask the collision areas afresh, the same moves made: what keeping the
// answers must not be slower than.
void BM_RefreshAfterShuffle(benchmark::State& state) {
    Board board;
    if (!state.range(0))
        for (const Ref<Tile>& tile : board.controller->tiles_on_board) tile->allTileController = nullptr;
    std::vector<Transform*> tiles;
    for (const Ref<Tile>& tile : board.controller->tiles_on_board) tiles.push_back(&tile->transform());
    for (auto _ : state) {
        const Vec3 first = tiles.front()->localPosition();
        for (std::size_t i = 0; i + 1 < tiles.size(); ++i) tiles[i]->SetLocalPosition(tiles[i + 1]->localPosition());
        tiles.back()->SetLocalPosition(first);
        board.Refresh();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(board.controller->tiles_on_board.size()));
}
BENCHMARK(BM_RefreshAfterShuffle)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt
