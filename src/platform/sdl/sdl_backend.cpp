/*
 * Runs the game in an SDL window: SDL events become input, pause, focus and quit calls on the
 * world, which is then stepped, turned into a render list, drawn and presented. Run does it all by
 * calling Begin, then StepFrame until it returns false, then Finish; these share their progress
 * through m_run, so a caller driving frames itself must keep that order. The constructor plugs the
 * window's renderer and a sound backend into the world, and the destructor takes them out again,
 * so the world has to outlive this object.
 */
#include "platform/sdl/sdl_backend.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/termination_signal.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// The longest step in seconds the world is given: after a stall of 3 s it advances by 0.1 s, not
// by 3.
constexpr double kMaxFrameDelta = 0.1;
// Without vsync (or with no display, or while minimised) the loop waits out the rest of a
// 60 Hz frame instead of spinning.
constexpr double kPacedFrame = 1.0 / 60.0;

// SDL's letter codes follow one another, and the sum relies on KeyCode's letters doing the same:
// SDLK_c becomes A + 2. Keys without a mapping give none and never reach the input.
std::optional<KeyCode> MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(key - SDLK_a));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
            return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return std::nullopt;
    }
}

double Seconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(World& world, int width, int height) {
    auto window = SdlWindow::Open(width, height);
    if (!window) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(world, std::move(window)));
}

SdlBackend::SdlBackend(World& world, std::unique_ptr<SdlWindow> window) : m_world(world), m_window(std::move(window)) {
    // Done first so that Screen has the window's real size before the world takes its first step.
    UpdateScreenSize();
    m_world.SetRenderer(&m_window->renderer());
    m_world.GetSystem<AudioSystem>().SetBackend(std::make_unique<SdlAudioBackend>());
}

SdlBackend::~SdlBackend() {
    // The sound device has to close before the window shuts SDL down.
    m_world.GetSystem<AudioSystem>().SetBackend(std::make_unique<HeadlessAudioBackend>());
    // The renderer goes with the window, so the world must not keep pointing at it. One that was
    // set by somebody else in the meantime is left alone.
    if (m_world.renderer() == &m_window->renderer()) m_world.SetRenderer(nullptr);
}

void SdlBackend::RequestScreenshot(std::int64_t frame, std::filesystem::path file) {
    m_screenshotFrame = frame;
    m_screenshotFile = std::move(file);
}

// Only one such request can wait. StepFrame clears it after the next drawn frame, even if saving
// failed; until then further requests are refused with false.
bool SdlBackend::ScreenshotThisFrame(std::filesystem::path file) {
    if (!m_nowFile.empty()) return false;
    m_nowFile = std::move(file);
    return true;
}

void SdlBackend::UpdateScreenSize() {
    int width = 0, height = 0;
    m_window->OutputSize(width, height);
    Screen::SetSize(width, height);
}

void SdlBackend::Resize(int width, int height) {
    SDL_SetWindowSize(m_window->window(), width, height);
    UpdateScreenSize();
}

// Passes on changes only: several window events can mean the same state, and maximising a window
// that was never paused must not send a resume.
void SdlBackend::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_world.SendApplicationPause(paused);
}

// Returns false only when the loop should end. Ignored events return true like handled ones.
bool SdlBackend::HandleEvent(const SDL_Event& event) {
    Input& input = m_world.GetSystem<Input>();
    switch (event.type) {
        case SDL_QUIT:
            // The game may ask the player first; it quits through World::RequestQuit then.
            return m_world.SendQuitRequestedByUser();
        case SDL_APP_TERMINATING:
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
#ifdef __EMSCRIPTEN__
                // A browser tab put in the background is hidden, not minimised. (A desktop window
                // is hidden and shown as it opens, so only the page takes these as a pause.)
                case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
                case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
#endif
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so this ends the pause as well.
                case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: m_world.SendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: m_world.SendApplicationFocus(false); break;
                default: break;
            }
            break;
        // Touches arrive as fingers; SDL also copies them as mouse events, which are dropped so
        // that one touch is one press.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.PushPointerDown(m_window->WindowToPixels({float(event.button.x), float(event.button.y)}));
            else
                input.PushPointerUp(m_window->WindowToPixels({float(event.button.x), float(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PushPointerMove(m_window->WindowToPixels({float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its values with the opposite sign; negating them gives one
            // direction for both, so -1.5 flipped counts as 1.5.
            const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
            if (notches != 0) input.PushScroll(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger down is the pointer; others are ignored until it lifts.
            if (event.type == SDL_FINGERDOWN && !m_fingerDown) {
                m_fingerDown = true;
                m_finger = event.tfinger.fingerId;
            } else if (!m_fingerDown || event.tfinger.fingerId != m_finger) {
                break;
            }
            int width = 0, height = 0;
            m_window->OutputSize(width, height);
            // Finger positions come as fractions of the window: x = 0.5 on an output 1080 pixels
            // wide is pixel 540.
            Vec2 pixel{event.tfinger.x * width, event.tfinger.y * height};
            if (event.type == SDL_FINGERDOWN) {
                input.PushPointerDown(pixel);
            } else if (event.type == SDL_FINGERMOTION) {
                input.PushPointerMove(pixel);
            } else {
                input.PushPointerUp(pixel);
                // The next finger to touch down becomes the pointer. One already resting on the
                // screen does not take over, as its moves carry another id.
                m_fingerDown = false;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            // A held key counts as one press; its release still passes.
            if (down && event.key.repeat) break;
            if (down && event.key.keysym.sym == SDLK_F11) m_window->ToggleFullscreen();
            if (auto key = MapKey(event.key.keysym.sym)) input.PushKey(*key, down);
            break;
        }
        default:
            break;
    }
    return true;
}

void SdlBackend::Pace(std::uint64_t frameStart) const {
    double left = kPacedFrame - Seconds(SDL_GetPerformanceCounter() - frameStart);
    // A frame that took 10 ms leaves about 6.7 ms, cut to a delay of 6. The test also skips frames
    // that ran over, whose negative rest must not be cast to an unsigned number.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void SdlBackend::Begin(std::int64_t frames) {
    // A `frames` of 0 or less sets no limit. The clock starts here so that the first delta covers
    // only the time since Begin.
    m_run = RunState{.frames = frames, .previous = SDL_GetPerformanceCounter()};
}

bool SdlBackend::StepFrame() {
    const std::int64_t frame = ++m_run.frame;
    bool quit = false;
    // The queue is emptied even after a quit, but a quitting call then returns before the world is
    // stepped or anything is drawn.
    for (SDL_Event event; SDL_PollEvent(&event);)
        if (!HandleEvent(event)) quit = true;
    if (quit) return false;

    std::uint64_t start = SDL_GetPerformanceCounter();
    auto delta = static_cast<float>(std::min(Seconds(start - m_run.previous), kMaxFrameDelta));
    m_run.previous = start;
    m_run.frameStart = start;
    m_world.Step(delta);
    m_builder.Build(m_world, m_frame);
    m_window->renderer().Render(m_frame);
    // Screenshots are taken between Render and Present, because the back buffer's contents cannot
    // be relied on once presented.
    if (frame == m_screenshotFrame && !m_screenshotFile.empty()) {
        // Marks the frame as reached, not the file as written: a failed save shows in `ok`, and
        // Finish does not also report that the window closed too early.
        m_run.screenshotTaken = true;
        if (m_window->renderer().SaveScreenshot(m_screenshotFile))
            Log::Info("Saved frame ", frame, " as ", m_screenshotFile.string());
        else
            m_run.ok = false;
    }
    if (!m_nowFile.empty()) {
        if (m_window->renderer().SaveScreenshot(m_nowFile))
            Log::Info("Saved frame ", frame, " as ", m_nowFile.string());
        else
            m_run.ok = false;
        m_nowFile.clear();
    }
    m_window->Present();
    if (m_stats)
        m_stats->Add(Seconds(SDL_GetPerformanceCounter() - start), m_frame.commands.size(),
                     m_window->renderer().lastFrame(), m_frame.width, m_frame.height);
    // Checked last, so the frame in which the world asks to quit is still shown, and with a limit
    // the frame that reaches it is the last one drawn.
    return !m_world.QuitRequested() && !termination_signal::Received() && !(m_run.frames > 0 && frame >= m_run.frames);
}

// Call it once, after StepFrame has returned false: it tells the world that the application quits.
// The result is false if a requested screenshot was missed or could not be saved.
bool SdlBackend::Finish() {
    if (!m_screenshotFile.empty() && !m_run.screenshotTaken) {
        Log::Error("The window closed before frame ", m_screenshotFrame, "; no screenshot was saved");
        m_run.ok = false;
    }
    if (m_stats && !m_stats->Line().empty()) Log::Info(m_stats->Line());
    Log::Info(m_window->renderer().CountsSummary());
    m_world.SendApplicationQuit();
    return m_run.ok;
}

bool SdlBackend::Run(std::int64_t frames) {
    Begin(frames);
    while (StepFrame())
        if (!m_window->vsync() || m_paused) Pace(m_run.frameStart);
    return Finish();
}

}  // namespace tt
