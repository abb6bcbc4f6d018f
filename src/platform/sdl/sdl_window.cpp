#include "platform/sdl/sdl_window.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "platform/log.hpp"

namespace tt {

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height) {
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    // A click that focuses the window is also a tap, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SIGINT and SIGTERM end the game (platform/termination_signal); SDL would turn them into a
    // close of the window, which the game answers with a question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    self->m_sdlStarted = true;
    // The offscreen driver has a window picture of its own in memory. Left to itself, SDL would
    // hand the software renderer's frame to a second, OpenGL renderer instead (on a machine with
    // no display, Mesa's CPU rasterizer and its compiler: some 80 MB, and an upload of every frame)
    // only to show it nowhere. The environment variable still has its say.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "offscreen") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // A machine without a sound card still plays the game, in silence.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Cannot start SDL audio (", SDL_GetError(), "); using the silent driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) Log::Warning("No audio at all: ", SDL_GetError());
    }
    if (TTF_Init() != 0) {
        Log::Error("Cannot start SDL_ttf: ", TTF_GetError());
        return nullptr;
    }
    self->m_ttfStarted = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Error("Cannot start SDL_image for PNG: ", IMG_GetError());
        return nullptr;
    }
    self->m_imageStarted = true;

    auto fonts = SdlFonts::Find();
    if (!fonts) return nullptr;

    self->m_window = SDL_CreateWindow("Tiletrail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->m_window) {
        Log::Error("Cannot open the window: ", SDL_GetError());
        return nullptr;
    }
    self->m_sdlRenderer =
        SDL_CreateRenderer(self->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!self->m_sdlRenderer) {
        Log::Warning("No accelerated renderer (", SDL_GetError(), "); using the software renderer");
        self->m_sdlRenderer = SDL_CreateRenderer(self->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!self->m_sdlRenderer) {
        Log::Error("Cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(self->m_sdlRenderer, &info);
    self->m_rendererName = info.name ? info.name : "unknown";
    // The offscreen driver has no display to wait for, whatever the renderer claims.
    const char* driver = SDL_GetCurrentVideoDriver();
    self->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !(driver && std::strcmp(driver, "offscreen") == 0);
    bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    Log::Info("Renderer: ", self->m_rendererName, accelerated ? " (accelerated" : " (software",
              self->m_vsync ? ", vsync)" : ", no vsync)", " on video driver ", driver ? driver : "unknown");
    self->m_renderer = std::make_unique<SdlRenderer>(self->m_sdlRenderer, std::move(fonts));
    return self;
}

SdlWindow::~SdlWindow() {
    // Must go first: it was built on m_sdlRenderer and the fonts, and left to member destruction
    // it would outlive SDL_Quit.
    m_renderer.reset();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_imageStarted) IMG_Quit();
    if (m_ttfStarted) TTF_Quit();
    if (m_sdlStarted) SDL_Quit();
}

void SdlWindow::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(m_sdlRenderer, &width, &height) != 0) SDL_GetWindowSize(m_window, &width, &height);
}

Vec2 SdlWindow::WindowToPixels(Vec2 point) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    OutputSize(pw, ph);
    // A window without area would divide by zero. Otherwise a 540x960 window with 1080x1920 pixels
    // maps (100, 50) to (200, 100).
    if (ww <= 0 || wh <= 0) return point;
    return {point.x * pw / ww, point.y * ph / wh};
}

void SdlWindow::ToggleFullscreen() {
    // The constant includes the plain SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen
    // switches back to a window.
    bool fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning("Cannot switch fullscreen: ", SDL_GetError());
}

void SdlWindow::Present() { SDL_RenderPresent(m_sdlRenderer); }

}  // namespace tt
