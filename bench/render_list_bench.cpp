// Cost of building the frame of level 40 (about 120 tiles, a body and a face each, the tray and the
// top bar): with a fresh builder and list, as a one-off capture does, and with the kept builder
// and list the window's frame loop uses.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "board/level_loader.hpp"
#include "content/game_scene.hpp"
#include "flow/level_manager.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

struct LevelFortyFrame {
    SettingsStore settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene;

    LevelFortyFrame() : scene(Build(world, settings)) {
        scene.levelManager.LoadLevel(39);
        // Past the board's arrival, so that every tile is in place.
        backend.StepSeconds(3);
    }
    static GameScene Build(World& world, SettingsStore& settings) {
        SettingsStore::SetActive(&settings);
        world.SetSettings(&settings);
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        return BuildGameScene(world);
    }
    ~LevelFortyFrame() { SettingsStore::SetActive(nullptr); }
};

LevelFortyFrame& Frame() {
    static LevelFortyFrame frame;
    return frame;
}

void BM_BuildFreshList(benchmark::State& state) {
    World& world = Frame().world;
    std::size_t commands = 0;
    for (auto _ : state) {
        RenderList list = BuildRenderList(world);
        commands = list.commands.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildFreshList)->Unit(benchmark::kMicrosecond);

void BM_BuildKeptList(benchmark::State& state) {
    World& world = Frame().world;
    RenderListBuilder builder;
    RenderList list;
    for (auto _ : state) {
        builder.Build(world, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildKeptList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt
