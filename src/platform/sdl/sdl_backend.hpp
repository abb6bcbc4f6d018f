#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/backend.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/sdl/frame_stats.hpp"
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

    // Begin, then StepFrame until it is false, waiting out the rest of each frame where the
    // display does not pace the loop, then Finish.
    bool Run(std::int64_t frames) override;
    // The same run one frame at a time, for a caller that owns the loop (a browser's animation
    // frames): Begin once, StepFrame once a frame while it is true, Finish once at the end.
    void Begin(std::int64_t frames);
    // Events, one world step, the frame drawn and presented. False when the run is over: the
    // window closed, the game quit or the frame count is reached.
    bool StepFrame();
    // Sends the application quit message; false when the run failed (the reason is logged).
    bool Finish();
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

    // Logs what frames cost from now on (see FrameStats).
    void ShowStats() { m_stats = std::make_unique<FrameStats>(); }

    // Handles one SDL event the way the frame loop does; false when it asks the program to quit.
    bool HandleEvent(const SDL_Event& event);

private:
    SdlBackend(World& world, std::unique_ptr<SdlWindow> window);
    void UpdateScreenSize();
    void SetPaused(bool paused);
    void Pace(std::uint64_t frameStart) const;

    struct RunState {
        std::int64_t frames = 0;
        std::int64_t frame = 0;
        std::uint64_t previous = 0;
        std::uint64_t frameStart = 0;
        bool ok = true;
        bool screenshotTaken = false;
    };

    World& m_world;
    RunState m_run;
    std::unique_ptr<SdlWindow> m_window;
    RenderListBuilder m_builder;
    RenderList m_frame;
    std::unique_ptr<FrameStats> m_stats;
    std::int64_t m_screenshotFrame = 0;
    std::filesystem::path m_nowFile;
    std::filesystem::path m_screenshotFile;
    bool m_paused = false;
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
};

}  // namespace tt
