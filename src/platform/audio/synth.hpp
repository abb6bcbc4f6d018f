#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace tt {

// Attack / decay / sustain / release, in seconds (sustain is a level 0..1). A sound's release
// takes its last `release` seconds, so a sound lasts exactly the duration it is asked for.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

enum class Waveform { Sine, Square, Triangle, Saw };

// A note of a sequence: frequency in Hz (0 rests) and length in beats.
struct SynthNote {
    float frequency = 0;
    float beats = 1;
};

// Makes our sounds in code: mono buffers at AudioClip::kSampleRate, mixed and turned into clips.
// Everything is deterministic (noise takes a seed).
class Synth {
public:
    using Samples = std::vector<float>;

    static Samples Tone(float frequency, float duration, const Envelope& envelope = {},
                        Waveform waveform = Waveform::Sine, float amplitude = 0.5f);
    // Tones played together; `amplitude` is the peak of the sum before the envelope.
    static Samples Chord(std::initializer_list<float> frequencies, float duration, const Envelope& envelope = {},
                         Waveform waveform = Waveform::Sine, float amplitude = 0.5f);
    static Samples Noise(float duration, const Envelope& envelope = {}, float amplitude = 0.5f,
                         std::uint32_t seed = 1);
    // A glide from one frequency to another, even in pitch (exponential in Hz).
    static Samples Sweep(float fromFrequency, float toFrequency, float duration, const Envelope& envelope = {},
                         Waveform waveform = Waveform::Sine, float amplitude = 0.5f);
    // A held note whose pitch wavers `rate` times a second by up to `depthSemitones` either way.
    static Samples Vibrato(float frequency, float duration, float rate, float depthSemitones,
                           const Envelope& envelope = {}, Waveform waveform = Waveform::Sine, float amplitude = 0.5f);
    // Notes one after another at `beatsPerMinute`; the result lasts exactly the sum of the beats,
    // so a bar loops without drift.
    static Samples Sequence(const std::vector<SynthNote>& notes, float beatsPerMinute, const Envelope& envelope = {},
                            Waveform waveform = Waveform::Sine, float amplitude = 0.5f);
    static Samples Silence(float duration);

    // Adds `source` × gain into `target` starting `offset` seconds in; `target` grows to fit.
    static void MixInto(Samples& target, const Samples& source, float offset = 0, float gain = 1);
    // As MixInto, but what runs past the end of `loop` comes back in at its start, so a note that
    // rings over the last bar carries on into the first and the loop has no seam.
    static void MixLooped(Samples& loop, const Samples& source, float offset = 0, float gain = 1);
    // One-pole filters at `cutoff` Hz: dull a bright sound, or thin a boomy one.
    static void LowPass(Samples& samples, float cutoff);
    static void HighPass(Samples& samples, float cutoff);
    // Scales so the largest magnitude is `peak` (silence stays silence).
    static void Normalize(Samples& samples, float peak = 0.9f);
    static float Peak(const Samples& samples);

    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteFrequency(int midiNote);

    // A mono clip; a buffer that peaks over 1 (a loud mix) is scaled down to fit rather than clip.
    static AudioClipPtr MakeClip(std::string name, Samples samples);
};

}  // namespace tt
