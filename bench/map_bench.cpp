// Cost of a frame of the level map with 300 level buttons, headless: the world's step (every
// button, the balloon, the scroll) and the frame's draw list, idle and while the map glides after
// a wheel turn.
#include <benchmark/benchmark.h>

#include "content/game_scene.hpp"
#include "content/screens/map_screens.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/world.hpp"
#include "progression/map/story_menu.hpp"

namespace tt {
namespace {

constexpr int kLevels = 300;

struct MapOf300 {
    SettingsStore settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene;

    MapOf300() : scene(Build(world, settings)) {
        Resources::Register(std::string(GlobalInfo::UIMenuMain),
                            [](Transform* parent) -> GameObject& { return BuildMainMenu(parent, kLevels); });
        CanvasManager::Push(GlobalInfo::UIMenuMain);
        backend.StepSeconds(1);
        // The pointer over the middle of the map, for the wheel.
        world.GetSystem<Input>().PushPointerMove({270, 480});
        backend.Step();
    }
    static GameScene Build(World& world, SettingsStore& settings) {
        SettingsStore::SetActive(&settings);
        world.SetSettings(&settings);
        return BuildGameScene(world);
    }
    ~MapOf300() { SettingsStore::SetActive(nullptr); }
};

MapOf300& Map() {
    static MapOf300 map;
    return map;
}

void StepAndDraw(MapOf300& map, RenderListBuilder& builder, RenderList& list) {
    map.backend.Step();
    builder.Build(map.world, list);
    benchmark::DoNotOptimize(list);
}

void BM_MapFrameIdle(benchmark::State& state) {
    MapOf300& map = Map();
    StoryMenu::Instance->Scroll->StopMovement();
    RenderListBuilder builder;
    RenderList list;
    for (auto _ : state) StepAndDraw(map, builder, list);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_MapFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_MapFrameScrolling(benchmark::State& state) {
    MapOf300& map = Map();
    RenderListBuilder builder;
    RenderList list;
    int frame = 0;
    float direction = 1;
    for (auto _ : state) {
        // A wheel notch every 10 frames keeps the map gliding, turning back at either end.
        if (frame++ % 10 == 0) {
            const float at = StoryMenu::Instance->Scroll->verticalNormalizedPosition();
            // A notch away from the player (+1) brings the upper part in.
            if (at > 0.98f) direction = -1;
            if (at < 0.02f) direction = 1;
            map.world.GetSystem<Input>().PushScroll(direction);
        }
        StepAndDraw(map, builder, list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_MapFrameScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt
