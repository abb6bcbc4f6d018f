#pragma once

#include <cstdint>

namespace tt {

class IRenderer;
class World;

// What drives a world frame after frame: the headless stepper or the SDL window. A backend is
// made for one world, sets the Screen size before the first frame and keeps it up to date.
class Backend {
public:
    virtual ~Backend() = default;

    // Runs `frames` frames (0: until the application is closed), then sends the application quit
    // message, which saves the world's settings. False when the run failed (the reason is logged).
    virtual bool Run(std::int64_t frames) = 0;
    // Text measurement for layout.
    virtual IRenderer& renderer() = 0;
};

}  // namespace tt
