/*
 * Forwards the world's unscaled frame step to whichever audio backend is installed.
 */
#include "platform/audio/audio_system.hpp"

#include <cassert>
#include <utility>

#include "platform/audio/headless_audio_backend.hpp"
#include "platform/world.hpp"

namespace tt {

AudioSystem::AudioSystem(World& world) : WorldSystem(world), m_backend(std::make_unique<HeadlessAudioBackend>()) {}

void AudioSystem::Step() { m_backend->Update(world().time().unscaledDeltaTime); }

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    assert(backend && "the world always has an audio backend");
    m_backend = std::move(backend);
    // AudioSource compares this number with its own before using a voice id, so each swap must
    // change it.
    ++m_generation;
}

}  // namespace tt
