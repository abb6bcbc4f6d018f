// A frame of the game scene with a board of 2 000 tiles (four layers of 500, built with the real
// tile geometry), no pixels: the world's step alone, as a headless run makes it, and the step with
// the frame's draw list, as a window makes it before drawing. What the scene costs to walk shows
// here, not the renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "board/all_tile_controller.hpp"
#include "board/tile_builder.hpp"
#include "board/tile_geometry.hpp"
#include "content/game_scene.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

constexpr int kLayers = 4;
constexpr int kColumns = 25;
constexpr int kRows = 20;

struct SceneOf2000Tiles {
    SettingsStore settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene;

    SceneOf2000Tiles() : scene(Build(world, settings)) {
        auto& controller = world.CreateObject("AllTileController").AddComponent<AllTileController>();
        GameObject& root = world.CreateObject("LevelBoard");
        GameObject& level = world.CreateObject("Level", &root.transform());
        Transform& container = world.CreateObject("Tiles", &level.transform()).transform();
        controller.StartLevel(level.transform(), 1.1f, 0.1f);
        int n = 0;
        for (int layer = 0; layer < kLayers; ++layer)
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column) {
                    TileDescription tile;
                    tile.name = "tile_" + std::to_string(++n);
                    const float shift = 0.5f * static_cast<float>(layer % 2);
                    tile.localPosition = {TileGeometry::kTileWidth * (static_cast<float>(column - kColumns / 2) + shift),
                                          TileGeometry::kTileHeight * (static_cast<float>(row - kRows / 2) + shift),
                                          TileGeometry::LayerZ(layer)};
                    tile.layerNo = layer + 1;
                    BuildTile(tile, container);
                }
        controller.FindTotalTilesOnBoard();
        backend.StepSeconds(1);
    }
    static GameScene Build(World& world, SettingsStore& settings) {
        SettingsStore::SetActive(&settings);
        world.SetSettings(&settings);
        return BuildGameScene(world);
    }
    ~SceneOf2000Tiles() { SettingsStore::SetActive(nullptr); }
};

void BM_HeadlessStepOf2000Tiles(benchmark::State& state) {
    SceneOf2000Tiles scene;
    for (auto _ : state) scene.backend.Step();
}
BENCHMARK(BM_HeadlessStepOf2000Tiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeadlessFrameOf2000Tiles(benchmark::State& state) {
    SceneOf2000Tiles scene;
    RenderListBuilder builder;
    RenderList list;
    for (auto _ : state) {
        scene.backend.Step();
        builder.Build(scene.world, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_HeadlessFrameOf2000Tiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tt
