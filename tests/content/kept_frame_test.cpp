#if TILETRAIL_HAS_WINDOW

// The window keeps its last picture and draws again only where the frame changed. On real
// screens of the game, frame after frame, that picture must be the one drawing every command
// gives.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/autoplay_bot.hpp"
#include "board/tile.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "progression/intro/fade_in_out.hpp"
#include "progression/map/story_menu.hpp"
#include "support/game_start.hpp"

namespace tt {
namespace {

using testing_support::GameStart;

struct GameScreen {
    const char* name;
    std::optional<int> level;  // none: the first start's map
    // Done once the screen stands; then every frame (numbered from 0) before it is drawn.
    std::function<void(GameStart&)> open;
    std::function<void(GameStart&, int)> act;
    // Whether it scrolls, so that the software renderer shifts the picture it keeps.
    bool scrolls = false;
    // The window's size: a small window, or a phone's.
    int width = 540;
    int height = 960;
    // Drawn on the software renderer alone: a scroll on OpenGL keeps nothing, so there it would
    // compare full redraws with themselves.
    bool softwareOnly = false;
};

struct KeptFrameCase {
    GameScreen screen;
    const char* renderer;  // the SDL render driver asked for
};

void PrintTo(const KeptFrameCase& c, std::ostream* out) { *out << c.screen.name << "/" << c.renderer; }

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiletrail_kept_frame_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

class KeptFrameTest : public ::testing::TestWithParam<KeptFrameCase> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().renderer);
        const GameScreen& screen = GetParam().screen;
        window = SdlWindow::Open(screen.width, screen.height);
        ASSERT_TRUE(window) << "the window did not open (is SDL_VIDEODRIVER=offscreen set?)";
        dir = FreshFolder();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        window.reset();
        Screen::SetSize(540, 960);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<SdlWindow> window;
};

constexpr int kFrames = 48;
constexpr int kCompareEvery = 6;

TEST_P(KeptFrameTest, EveryFrameShowsWhatDrawingEveryCommandShows) {
    const GameScreen& screen = GetParam().screen;
    GameStart game(dir, "", screen.level);
    // The game lays itself out for the window.
    Screen::SetSize(screen.width, screen.height);
    game.world.SetRenderer(&window->renderer());
    game.Play(screen.level ? 3 : 6);
    if (screen.open) screen.open(game);
    game.Play(0.5);

    SdlRenderer& keeping = window->renderer();
    RenderListBuilder builder;
    RenderList list;
    std::uint64_t keptCommands = 0, shiftedFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (screen.act) screen.act(game, frame);
        game.backend.Step();
        builder.Build(game.world, list);
        keeping.Render(list);
        keptCommands += keeping.lastFrame().keptCommands;
        shiftedFrames += keeping.lastFrame().shiftedFrames;
        if (frame % kCompareEvery != kCompareEvery - 1) continue;
        const FrameImage kept = keeping.ReadFrame();
        SdlRenderer fresh(SDL_GetRenderer(window->window()), SdlFonts::Find(),
                          SdlRenderer::SoftwarePictures::StretchedEachDraw);
        fresh.Render(list);
        const FrameImage drawn = fresh.ReadFrame();
        ASSERT_EQ(kept.pixels.size(), drawn.pixels.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < kept.pixels.size(); ++i) differing += kept.pixels[i] != drawn.pixels[i];
        EXPECT_EQ(differing, 0u) << "frame " << frame << " of " << list.commands.size() << " commands";
    }
    // Something was kept, or this compared full redraws with themselves.
    EXPECT_GT(keptCommands, 0u);
    if (screen.scrolls && std::string(GetParam().renderer) == "software") EXPECT_GT(shiftedFrames, kFrames / 4);
}

void TapATile(GameStart&, int frame) {
    if (frame % 12 != 0) return;
    if (Tile* tile = AutoplayBot::Choose()) tile->OnMouseDown();
}

// The wheel turned over the map's middle, one way for half the frames, then back.
void TurnTheWheel(GameStart& game, int frame) {
    Input& input = game.world.GetSystem<Input>();
    if (frame == 0) input.PushPointerMove({Screen::width() * 0.5f, Screen::height() * 0.5f});
    if (frame % 8 == 0) input.PushScroll(frame < kFrames / 2 ? -1.0f : 1.0f);
}

const GameScreen kScreens[] = {
    {"MapScrolling", std::nullopt, [](GameStart&) { GameStart::PutStoryPageAway(); }, TurnTheWheel, true},
    // On a phone's screen, up the map where the clouds cover the chapters still closed.
    {"MapScrollingOnAPhone", std::nullopt,
     [](GameStart& game) {
         GameStart::PutStoryPageAway();
         StoryMenu::Instance->FocusMaxLevel(24, false);
         game.Play(0.5);
     },
     TurnTheWheel, true, 1080, 2340, true},
    // A first start: the opening story plays over the map, its talk typing itself; skipped, its
    // title and lines type themselves over the fan of tiles flying in.
    {"OpeningStory", std::nullopt, nullptr, nullptr},
    {"OpeningStorySkipped", std::nullopt, [](GameStart&) { FadeInOut::Instance->SkipIntro(); }, nullptr},
    {"LevelWithTilesFlying", 40, nullptr, TapATile},
    // From its first frame: the popup comes in over the level.
    {"PopupOverALevel", 40, nullptr,
     [](GameStart&, int frame) {
         if (frame == 0) CanvasManager::Push(GlobalInfo::UIInGameSettingPopup);
     }},
    {"StoryLevel", 41, nullptr, TapATile},
};

std::vector<KeptFrameCase> Cases() {
    std::vector<KeptFrameCase> cases;
    for (const GameScreen& screen : kScreens)
        for (const char* renderer : {"software", "opengl"})
            if (!screen.softwareOnly || std::string(renderer) == "software") cases.push_back({screen, renderer});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, KeptFrameTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<KeptFrameCase>& param) {
                             return std::string(param.param.screen.name) + "_" + param.param.renderer;
                         });

}  // namespace
}  // namespace tt

#endif
