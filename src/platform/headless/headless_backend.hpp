#pragma once

#include <string>

#include "platform/backend.hpp"
#include "platform/render_list.hpp"

namespace tt {

// Draws nothing; text is measured by an estimate of an average sans-serif face, so layout that
// depends on text width comes out close to what the window shows.
class HeadlessRenderer : public IRenderer {
public:
    void Render(const RenderList& list) override { (void)list; }
    Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override;
};

// Steps a world by a fixed delta with no window, no pixels and no sound device: deterministic
// frames for tests, bots and `tiletrail --headless`.
class HeadlessBackend : public Backend {
public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Sets the Screen size at once, so the scene can be built against it.
    explicit HeadlessBackend(World& world, float step = kDefaultStep, int width = kDefaultWidth,
                             int height = kDefaultHeight);
    ~HeadlessBackend() override;

    // Runs `frames` frames, or fewer when the world asks to quit, and quits; a headless run cannot be
    // closed, so 0 is refused (false).
    bool Run(std::int64_t frames) override;
    IRenderer& renderer() override { return m_renderer; }

    // Steps `frames` frames and no more: the world keeps running afterwards.
    void Step(int frames = 1);
    // Steps whole frames until `seconds` have passed (rounded to the nearest frame).
    void StepSeconds(double seconds);
    // What the frame would show now.
    RenderList Capture() const;

    float step() const { return m_step; }

private:
    World& m_world;
    float m_step;
    HeadlessRenderer m_renderer;
};

}  // namespace tt
