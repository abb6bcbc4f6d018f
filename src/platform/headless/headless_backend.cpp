/*
 * Drives a world by a fixed time step without a window and estimates text size from character
 * counts. The constructor installs the backend's own renderer in the world and the destructor uses
 * that world again, so the world must outlive the backend. Run ends by sending the quit
 * notification, while Step and StepSeconds only advance the world.
 */
#include "platform/headless/headless_backend.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/log.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/termination_signal.hpp"
#include "platform/world.hpp"

namespace tt {

Vec2 HeadlessRenderer::MeasureText(const std::string& text, float fontSize, bool bold) {
    // Noto Sans averages a little over half an em per character; bold runs wider. Continuation
    // bytes of UTF-8 sequences are not characters of their own.
    float em = bold ? 0.58f : 0.54f;
    float widest = 0, width = 0;
    int lines = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            width += em * fontSize;
        }
    }
    // The last line has no newline to close it, so its width is compared here: "ab\nc" at size 10,
    // regular, gives 10.8 by 27.2.
    return {std::max(widest, width), 1.36f * fontSize * lines};
}

HeadlessBackend::HeadlessBackend(World& world, float step, int width, int height) : m_world(world), m_step(step) {
    assert(step > 0 && "a headless frame must move time forward");
    Screen::SetSize(width, height);
    m_world.SetRenderer(&m_renderer);
}

HeadlessBackend::~HeadlessBackend() {
    // Another renderer may have been set since, and that one must stay.
    if (m_world.renderer() == &m_renderer) m_world.SetRenderer(nullptr);
}

bool HeadlessBackend::Run(std::int64_t frames) {
    if (frames <= 0) {
        Log::Error("A headless run needs a number of frames: there is no window to close");
        return false;
    }
    for (std::int64_t i = 0; i < frames && !m_world.QuitRequested() && !termination_signal::Received(); ++i)
        m_world.Step(m_step);
    // Reached even when a quit was requested before the first frame, so zero steps still send it.
    m_world.SendApplicationQuit();
    return true;
}

void HeadlessBackend::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_world.Step(m_step);
}

void HeadlessBackend::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / m_step))); }

RenderList HeadlessBackend::Capture() const { return BuildRenderList(m_world); }

}  // namespace tt
