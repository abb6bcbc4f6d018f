#include "app/web/web_page.hpp"

#include <emscripten.h>

#include <SDL2/SDL_video.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/script_player.hpp"
#include "flow/level_manager.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/settings_store.hpp"

namespace tt {
namespace {

// The page's own scripts (web/index.html) copy the data folder to IndexedDB and show the frame
// figures; the game only tells them when.
EM_JS(void, PageSaveData, (), { if (Module.tiletrailSaveData) Module.tiletrailSaveData(); });
EM_JS(void, PageFrameFigures, (int frames, double stepMs, double intervalMs),
      { if (Module.tiletrailFrameFigures) Module.tiletrailFrameFigures(frames, stepMs, intervalMs); });
EM_JS(void, PageClosed, (int ok), { if (Module.tiletrailClosed) Module.tiletrailClosed(!!ok); });

constexpr double kFiguresEveryMs = 1000;

struct PageLoop {
    SdlBackend* backend = nullptr;
    int frames = 0;  // since the figures were last sent
    double stepMs = 0;
    double since = 0;
    double previous = 0;
};

PageLoop g_loop;

void Frame(void* argument) {
    auto& loop = *static_cast<PageLoop*>(argument);
    const double start = emscripten_get_now();
    if (loop.previous == 0) loop.since = start;
    loop.previous = start;
    const bool more = loop.backend->StepFrame();
    loop.stepMs += emscripten_get_now() - start;
    ++loop.frames;
    if (start - loop.since >= kFiguresEveryMs) {
        PageFrameFigures(loop.frames, loop.stepMs / loop.frames, (start - loop.since) / loop.frames);
        loop = PageLoop{.backend = loop.backend, .previous = start};
        loop.since = start;
    }
    if (!more) {
        emscripten_cancel_main_loop();
        PageClosed(loop.backend->Finish() ? 1 : 0);
    }
}

}  // namespace

void RunInPage(SdlBackend& backend, SettingsStore& settings, std::int64_t frames) {
    settings.OnSaved(PageSaveData);
    g_loop.backend = &backend;
    backend.Begin(frames);
    // 0 frames a second: as often as the browser paints. Throws back to the browser.
    emscripten_set_main_loop_arg(Frame, &g_loop, 0, true);
    std::abort();  // not reached
}

}  // namespace tt

// What the page's scripts may ask the game (the browser test taps with these, as a finger would).
extern "C" {

// Where to tap, in the canvas's CSS pixels, "X Y": `target` is "tile NAME" (a board tile) or
// "button PATH" (as a play script's press). Otherwise "no: " and the reason.
EMSCRIPTEN_KEEPALIVE const char* tiletrail_where(const char* target) {
    static std::string answer;
    const std::string text = target ? target : "";
    const std::size_t space = text.find(' ');
    const std::string kind = text.substr(0, space), name = space == std::string::npos ? "" : text.substr(space + 1);
    std::string why = "ask for \"tile NAME\" or \"button PATH\"";
    std::optional<tt::Vec2> pixel;
    if (kind == "tile") pixel = tt::TilePixel(name, why);
    if (kind == "button") pixel = tt::ButtonPixel(name, why);
    if (!pixel || !tt::g_loop.backend) {
        answer = "no: " + why;
        return answer.c_str();
    }
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(tt::g_loop.backend->window().window(), &windowWidth, &windowHeight);
    tt::g_loop.backend->window().OutputSize(pixelWidth, pixelHeight);
    const float scaleX = pixelWidth > 0 ? float(windowWidth) / pixelWidth : 1, scaleY = pixelHeight > 0 ? float(windowHeight) / pixelHeight : 1;
    answer = std::to_string(pixel->x * scaleX) + " " + std::to_string(pixel->y * scaleY);
    return answer.c_str();
}

// The level's state as a play script names it ("Map", "Playing", "Win", ...).
EMSCRIPTEN_KEEPALIVE const char* tiletrail_state() {
    static std::string answer;
    const auto* levels = tt::LevelManager::Instance.Get();
    answer = levels ? std::string(tt::ToString(levels->gameStatus())) : "none";
    return answer.c_str();
}

}  // extern "C"
