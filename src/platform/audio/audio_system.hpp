#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_backend.hpp"
#include "platform/world_system.hpp"

namespace tt {

// Owns the world's audio backend (the headless simulation until the program sets the device one)
// and gives it its time step at the start of every frame.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);

    Phase FramePhase() const override { return Phase::Input; }
    void Step() override;

    IAudioBackend& backend() const { return *m_backend; }
    // The previous backend goes with everything it was playing; sources then read as stopped.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // Changes with every SetBackend, so a source can tell its voice ids belong to a gone backend.
    std::uint32_t generation() const { return m_generation; }

private:
    std::unique_ptr<IAudioBackend> m_backend;
    std::uint32_t m_generation = 1;
};

}  // namespace tt
