#pragma once

#include <memory>
#include <string>

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include "platform/sdl/sdl_renderer.hpp"

namespace tt {

// SDL and its helper libraries, the game's portrait window and the renderer that draws into it.
// Only one may be open at a time: it owns SDL's start-up and shut-down.
class SdlWindow {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Starts SDL (video, audio, events), opens a resizable window and a renderer: accelerated with
    // vsync when the machine has one, else the software renderer. Null, with the reason logged,
    // when SDL, the window or the fonts cannot be had. Works with SDL_VIDEODRIVER=offscreen.
    static std::unique_ptr<SdlWindow> Open(int width = kDefaultWidth, int height = kDefaultHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return m_window; }
    SdlRenderer& renderer() const { return *m_renderer; }
    // The name SDL gives the renderer in use ("opengl", "software", ...).
    const std::string& rendererName() const { return m_rendererName; }
    // True when presenting waits for the display, so the frame loop need not pace itself.
    bool vsync() const { return m_vsync; }

    // The drawable size in pixels (larger than the window's size on high-density displays).
    void OutputSize(int& width, int& height) const;
    // Converts a point in window coordinates (mouse events) to drawable pixels.
    Vec2 WindowToPixels(Vec2 point) const;
    void ToggleFullscreen();
    void Present();

private:
    SdlWindow() = default;

    bool m_sdlStarted = false;
    bool m_ttfStarted = false;
    bool m_imageStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    std::string m_rendererName;
    bool m_vsync = false;
};

}  // namespace tt
