#pragma once

#include <SDL2/SDL_events.h>

#include <filesystem>
#include <memory>

#include "platform/backend.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace tt {

class World;

// Runs a world in the SDL window: events into Input and the application messages, a frame
// stepped by real time (at most 0.1 s, so a stall does not make everything jump), the frame drawn
// and presented. Mouse and touch are one pointer; F11 toggles desktop fullscreen. The world's
// sounds play on the device while the backend lives; the world must outlive it.
class SdlBackend : public Backend {
public:
    // Opens the window (see SdlWindow::Open), sets the Screen size and gives the world's audio the
    // sound device. Null when the window cannot be had.
    static std::unique_ptr<SdlBackend> Open(World& world, int width = SdlWindow::kDefaultWidth,
                                            int height = SdlWindow::kDefaultHeight);
    ~SdlBackend() override;

    bool Run(std::int64_t frames) override;
    IRenderer& renderer() override { return m_window->renderer(); }
    SdlWindow& window() const { return *m_window; }

    // Saves frame `frame` (counted from 1 within Run) as a PNG. Run fails if the file cannot be
    // written or the window closes before that frame.
    void RequestScreenshot(std::int64_t frame, std::filesystem::path file);
    // Saves the frame now being stepped, once drawn. False when one is already asked for this frame.
    bool ScreenshotThisFrame(std::filesystem::path file);

    // Gives the window a new size (in window coordinates) and the Screen the drawable size it now
    // has, at once: the same as the player dragging the window's edge, without waiting for the
    // window system's event.
    void Resize(int width, int height);

    // Handles one SDL event the way the frame loop does; false when it asks the program to quit.
    bool HandleEvent(const SDL_Event& event);

private:
    SdlBackend(World& world, std::unique_ptr<SdlWindow> window);
    void UpdateScreenSize();
    void SetPaused(bool paused);
    void Pace(std::uint64_t frameStart) const;

    World& m_world;
    std::unique_ptr<SdlWindow> m_window;
    RenderListBuilder m_builder;
    RenderList m_frame;
    std::int64_t m_screenshotFrame = 0;
    std::filesystem::path m_nowFile;
    std::filesystem::path m_screenshotFile;
    bool m_paused = false;
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
};

}  // namespace tt
