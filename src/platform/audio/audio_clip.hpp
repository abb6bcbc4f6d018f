#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tt {

// A sound held in memory: interleaved samples, mono or stereo. Our clips are made in code (Synth);
// backends convert them to what their device wants.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // `samples` are interleaved frames of `channels` (1 or 2) values, nominally within [-1, 1].
    AudioClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = kSampleRate);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels = 1, int sampleRate = kSampleRate);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    const std::vector<float>& samples() const { return m_samples; }
    std::size_t frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(m_sampleRate); }
    // Clamped to [-1, 1] and scaled to the full int16 range.
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_channels;
    int m_sampleRate;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace tt
