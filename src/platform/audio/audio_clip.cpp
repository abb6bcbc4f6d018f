/*
 * Holds samples as floats and converts them from and to int16. The constructor's asserts guard the
 * channel count and rate that frames() and length() divide by.
 */
#include "platform/audio/audio_clip.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace tt {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_channels(channels), m_sampleRate(sampleRate) {
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(sampleRate > 0);
    assert(m_samples.size() % static_cast<std::size_t>(channels) == 0 && "samples hold whole frames");
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int sampleRate) {
    std::vector<float> converted(samples.size());
    // An input of -32768 lands just below -1; ToInt16 clamps it, so it comes back as -32767.
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32767.0f; });
    return std::make_shared<AudioClip>(std::move(name), std::move(converted), channels, sampleRate);
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out(m_samples.size());
    std::transform(m_samples.begin(), m_samples.end(), out.begin(), [](float s) {
        // Clamping comes before the cast because a sample of 1.5 would not fit in int16; it
        // becomes 32767 instead.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace tt
