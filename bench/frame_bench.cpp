// Whole frames of the game as a player's window draws them: the world's step, the frame's draw
// list, the SDL renderer and the present, at a small window and a phone's real size. Run it with
// SDL_VIDEODRIVER=offscreen; it asks for SDL's software renderer, drawing on the CPU, unless
// SDL_RENDER_DRIVER names another. Each case plays 180 frames first, then
// times 600; the counters give the median and worst thread CPU time of a frame, which is the time
// the software renderer spends on this thread. "Headless" cases are the step and draw list alone.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "board/tile.hpp"
#include "content/game_scenes.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene_manager.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/world.hpp"
#include "progression/map/story_menu.hpp"

namespace tt {
namespace {

constexpr int kWarmFrames = 180;
constexpr int kTimedFrames = 600;
constexpr float kStep = 1.0f / 60;
// Loading, the splash and a level's slide-in, stepped without drawing.
constexpr int kSettleFrames = 400;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A fresh data folder, the game's scenes and (unless headless) an SDL window of the given size.
class WindowGame {
public:
    WindowGame(int width, int height, std::optional<int> level, bool headless)
        : m_dir(MakeDir()), m_settings(m_dir / "settings.json") {
        if (!headless) {
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
            m_window = SdlWindow::Open(width, height);
            if (!m_window) std::abort();
            m_window->OutputSize(width, height);
        }
        Screen::SetSize(width, height);
        m_settings.Load();
        SettingsStore::SetActive(&m_settings);
        m_world = std::make_unique<World>();
        m_world->SetSettings(&m_settings);
        m_world->SetRenderer(m_window ? static_cast<IRenderer*>(&m_window->renderer()) : &m_headless);
        m_world->GetSystem<SceneManager>().SetFrameBudget(0);
        GameStartOptions start;
        start.levelsDir = std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels";
        start.firstLevel = level;
        RegisterGameScenes(start);
        m_world->GetSystem<SceneManager>().LoadScene(level ? GlobalInfo::GameScene : GlobalInfo::SplashScene);
        for (int i = 0; i < kSettleFrames; ++i) m_world->Step(kStep);
        // A first start opens the opening story over the map; the map itself is measured.
        if (!level) CanvasManager::Pop(GlobalInfo::OpeningStory);
        for (int i = 0; i < 60; ++i) m_world->Step(kStep);
    }
    ~WindowGame() {
        m_world->SendApplicationQuit();
        m_world.reset();
        SettingsStore::SetActive(nullptr);
        m_window.reset();
        std::filesystem::remove_all(m_dir);
    }

    World& world() { return *m_world; }

    void Frame() {
        m_world->Step(kStep);
        m_builder.Build(*m_world, m_list);
        if (m_window) {
            m_window->renderer().Render(m_list);
            m_window->Present();
        }
        benchmark::DoNotOptimize(m_list);
    }
    const RenderList& list() const { return m_list; }
    const SdlWindow* window() const { return m_window.get(); }

private:
    static std::filesystem::path MakeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tiletrail_frame_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }

    std::filesystem::path m_dir;
    SettingsStore m_settings;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<World> m_world;
    HeadlessRenderer m_headless;
    RenderListBuilder m_builder;
    RenderList m_list;
};

enum class Scene { MapIdle, MapScrolling, Level, LevelTileFlying };

struct Case {
    Scene scene;
    std::optional<int> level;
    bool headless = false;
};

// Between frames, what a player would be doing.
void Act(WindowGame& game, Scene scene, int frame, float& direction) {
    if (scene == Scene::MapScrolling && frame % 10 == 0) {
        // A wheel notch every 10 frames keeps the map gliding, turning back at either end.
        if (!StoryMenu::Instance) return;
        const float at = StoryMenu::Instance->Scroll->verticalNormalizedPosition();
        if (at > 0.98f) direction = -1;
        if (at < 0.02f) direction = 1;
        game.world().GetSystem<Input>().PushScroll(direction);
    }
    if (scene == Scene::LevelTileFlying && frame % 30 == 0) {
        // A tap every half second: a tile is flying to the tray most of the time.
        if (Tile* tile = AutoplayBot::Choose()) tile->OnMouseDown();
    }
}

void RunCase(benchmark::State& state, Case c) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    WindowGame game(width, height, c.level, c.headless);
    if (c.scene == Scene::MapScrolling || c.scene == Scene::MapIdle)
        game.world().GetSystem<Input>().PushPointerMove({width * 0.5f, height * 0.5f});
    float direction = 1;
    int frame = 0;
    for (; frame < kWarmFrames; ++frame) {
        Act(game, c.scene, frame, direction);
        game.Frame();
    }
    std::vector<double> times;
    times.reserve(kTimedFrames);
    double commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Act(game, c.scene, frame++, direction);
        state.ResumeTiming();
        const double start = ThreadSeconds();
        game.Frame();
        times.push_back(ThreadSeconds() - start);
        commands += static_cast<double>(game.list().commands.size());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["worst_ms"] = times.back() * 1e3;
    state.counters["commands"] = commands / static_cast<double>(times.size());
    if (const SdlWindow* window = game.window()) {
        const RenderCounts& last = window->renderer().lastFrame();
        state.counters["draws"] = static_cast<double>(last.drawCalls);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 2340})->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(RunCase, map_idle, Case{Scene::MapIdle, std::nullopt})->Apply(Sizes);
BENCHMARK_CAPTURE(RunCase, map_scrolling, Case{Scene::MapScrolling, std::nullopt})->Apply(Sizes);
BENCHMARK_CAPTURE(RunCase, level_1, Case{Scene::Level, 1})->Apply(Sizes);
BENCHMARK_CAPTURE(RunCase, level_40, Case{Scene::Level, 40})->Apply(Sizes);
BENCHMARK_CAPTURE(RunCase, level_40_tile_flying, Case{Scene::LevelTileFlying, 40})->Apply(Sizes);
BENCHMARK_CAPTURE(RunCase, level_300, Case{Scene::Level, 300})->Apply(Sizes);
BENCHMARK_CAPTURE(RunCase, story_level_3, Case{Scene::Level, 3})->Apply(Sizes);
BENCHMARK_CAPTURE(RunCase, headless_level_300, Case{Scene::Level, 300, true})
    ->Args({540, 960})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
