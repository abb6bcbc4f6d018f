// The board-wide covering refresh of a 500-tile, three-layer board built with the real tile
// geometry: every tile runs its covering test once.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/tile.hpp"
#include "board/tile_builder.hpp"
#include "board/tile_geometry.hpp"
#include "platform/game_object.hpp"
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

    Board() {
        controller = &world.CreateObject("AllTileController").AddComponent<AllTileController>();
        GameObject& root = world.CreateObject("LevelBoard");
        GameObject& level = world.CreateObject("Level", &root.transform());
        GameObject& container = world.CreateObject("Tiles", &level.transform());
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
                    BuildTile(tile, container.transform());
                }
        }
        controller->FindTotalTilesOnBoard();
        world.Step(1.0f / 60);
    }

    void Refresh() const {
        for (const Ref<Tile>& tile : controller->tiles_on_board) tile->FindTileOverMe();
    }
};

void BM_CoveringRefresh(benchmark::State& state) {
    Board board;
    for (auto _ : state) board.Refresh();
    state.SetItemsProcessed(state.iterations() * static_cast<long>(board.controller->tiles_on_board.size()));
}
BENCHMARK(BM_CoveringRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt
