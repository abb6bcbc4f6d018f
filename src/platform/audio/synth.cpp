/*
 * Generates mono sample buffers from oscillators, noise and note lists, then mixes, filters and
 * scales them into clips. Generators shape each sample with EnvelopeAt and take their length from
 * FramesFor, so equal durations give equal buffer sizes. Tone has a fast path for sines and
 * otherwise shares Oscillate with Sweep and Vibrato; Chord and Sequence are built from Tone.
 * Mixing does not limit the sum, so levels may pass 1 until MakeClip scales them down.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace tt {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// Rounds to the nearest frame: 0.01 s is 441 frames. Negative times count as 0, which also applies
// to mixing offsets.
std::size_t FramesFor(double seconds) { return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kRate)); }

// The envelope level at `t` seconds into a sound that lasts `duration`.
float EnvelopeAt(const Envelope& env, double t, double duration) {
    // With attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 is halfway through the decay and gives
    // 1 - 0.5 * 0.5 = 0.75. The checks for > 0 skip a stage of no length and avoid dividing by it.
    double level;
    if (env.attack > 0 && t < env.attack)
        level = t / env.attack;
    else if (env.decay > 0 && t < env.attack + env.decay)
        level = 1.0 - (1.0 - env.sustain) * (t - env.attack) / env.decay;
    else
        level = env.sustain;
    const double untilEnd = duration - t;
    // Release multiplies the level instead of replacing it, so a sound too short for its attack
    // and decay still fades towards zero.
    if (env.release > 0 && untilEnd < env.release) level *= std::max(0.0, untilEnd / env.release);
    return static_cast<float>(level);
}

// One cycle of the waveform at phase 0..1, peak 1.
float Wave(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
        // Starts at -1, crosses 0 at phase 0.25, peaks at 0.5 and falls back; unlike the sine it
        // does not begin at 0.
        case Waveform::Triangle: return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Waveform::Saw: return static_cast<float>(2 * phase - 1);
    }
    return 0;
}

// An oscillator whose frequency may change per sample: `frequencyAt(t)` in Hz.
template <class FrequencyAt>
Synth::Samples Oscillate(FrequencyAt frequencyAt, float duration, const Envelope& envelope, Waveform waveform,
                         float amplitude) {
    Synth::Samples out(FramesFor(duration));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = amplitude * EnvelopeAt(envelope, t, duration) * Wave(waveform, phase);
        // Summing small phase steps keeps the wave continuous when the frequency changes;
        // computing it from t times the current frequency would make it jump. At 441 Hz each step
        // is 0.01, so a cycle takes 100 samples.
        phase += frequencyAt(t) / kRate;
        // Wave expects a phase within one cycle, so whole turns are dropped.
        phase -= std::floor(phase);
    }
    return out;
}

}  // namespace

Synth::Samples Synth::Tone(float frequency, float duration, const Envelope& envelope, Waveform waveform,
                           float amplitude) {
    assert(frequency > 0);
    if (waveform != Waveform::Sine)
        return Oscillate([frequency](double) { return frequency; }, duration, envelope, waveform, amplitude);
    // A steady sine turns a unit vector by the same angle each sample: a few multiplications
    // instead of a sine call, which matters for the many notes of a song.
    Samples out(FramesFor(duration));
    const double step = kTwoPi * frequency / kRate;
    const double c = std::cos(step);
    const double s = std::sin(step);
    double x = 1;
    double y = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = amplitude * EnvelopeAt(envelope, static_cast<double>(i) / kRate, duration) * static_cast<float>(y);
        // Both new coordinates need the old x, so it is replaced only after y is computed. y is
        // the sine of the angle turned so far.
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
    }
    return out;
}

Synth::Samples Synth::Chord(std::initializer_list<float> frequencies, float duration, const Envelope& envelope,
                            Waveform waveform, float amplitude) {
    Samples out = Silence(duration);
    if (frequencies.size() == 0) return out;
    // Even when all notes peak together the sum stays within amplitude: three notes at 0.6 get 0.2
    // each.
    const float share = amplitude / static_cast<float>(frequencies.size());
    for (float frequency : frequencies) MixInto(out, Tone(frequency, duration, envelope, waveform, share));
    return out;
}

Synth::Samples Synth::Noise(float duration, const Envelope& envelope, float amplitude, std::uint32_t seed) {
    Samples out(FramesFor(duration));
    // Xorshift never leaves a state of 0 and would give a constant, so seed 0 produces the same
    // noise as seed 1.
    std::uint32_t state = seed != 0 ? seed : 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // xorshift32: cheap, and the same burst on every machine.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1..1.
        const float white = static_cast<float>(state) / 2147483647.5f - 1.0f;
        out[i] = amplitude * EnvelopeAt(envelope, static_cast<double>(i) / kRate, duration) * white;
    }
    return out;
}

Synth::Samples Synth::Sweep(float fromFrequency, float toFrequency, float duration, const Envelope& envelope,
                            Waveform waveform, float amplitude) {
    assert(fromFrequency > 0 && toFrequency > 0);
    // The frequency changes by equal ratios in equal times, so the pitch moves evenly: 200 to 800
    // Hz passes 400 Hz at the halfway point, not 500.
    const double ratio = static_cast<double>(toFrequency) / fromFrequency;
    return Oscillate(
        [=](double t) { return fromFrequency * std::pow(ratio, duration > 0 ? t / duration : 0.0); }, duration,
        envelope, waveform, amplitude);
}

Synth::Samples Synth::Vibrato(float frequency, float duration, float rate, float depthSemitones,
                              const Envelope& envelope, Waveform waveform, float amplitude) {
    assert(frequency > 0 && rate >= 0);
    // Twelve semitones make an octave, a factor of 2, so exp2 swings the pitch equally far up and
    // down. A depth of 12 ranges from half to double the frequency.
    const double depth = depthSemitones / 12.0;
    return Oscillate([=](double t) { return frequency * std::exp2(depth * std::sin(kTwoPi * rate * t)); }, duration,
                     envelope, waveform, amplitude);
}

Synth::Samples Synth::Sequence(const std::vector<SynthNote>& notes, float beatsPerMinute, const Envelope& envelope,
                               Waveform waveform, float amplitude) {
    assert(beatsPerMinute > 0);
    const double secondsPerBeat = 60.0 / beatsPerMinute;
    double beats = 0;
    for (const SynthNote& note : notes) beats += note.beats;
    Samples out(FramesFor(beats * secondsPerBeat));
    // Each note starts on its own rounded frame, so rounding never accumulates along the bar.
    double at = 0;
    for (const SynthNote& note : notes) {
        // At 120 beats per minute a beat is 0.5 s, or 22050 frames, so a note at beat 3 begins at
        // frame 66150.
        const std::size_t begin = FramesFor(at * secondsPerBeat);
        at += note.beats;
        const std::size_t end = std::min(out.size(), FramesFor(at * secondsPerBeat));
        // A frequency of 0 or less is a rest: its beats are already added to the position and its
        // frames stay silent.
        if (note.frequency <= 0 || end <= begin) continue;
        const Samples tone = Tone(note.frequency, static_cast<float>((end - begin) / kRate), envelope, waveform, amplitude);
        // The length went through a float on its way to Tone, so the copy is bounded by both
        // sizes.
        std::copy_n(tone.begin(), std::min(tone.size(), end - begin), out.begin() + static_cast<std::ptrdiff_t>(begin));
    }
    return out;
}

Synth::Samples Synth::Silence(float duration) { return Samples(FramesFor(duration), 0.0f); }

void Synth::MixInto(Samples& target, const Samples& source, float offset, float gain) {
    const std::size_t begin = FramesFor(offset);
    // The target grows to hold the whole source, the gap being silent; it is never shortened.
    if (target.size() < begin + source.size()) target.resize(begin + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[begin + i] += gain * source[i];
}

void Synth::MixLooped(Samples& loop, const Samples& source, float offset, float gain) {
    if (loop.empty()) return;
    // The loop keeps its length and a tail running past the end lands at the start: in a loop of
    // 100 frames, 20 frames placed at 90 fill 90 to 99, then 0 to 9.
    std::size_t at = FramesFor(offset) % loop.size();
    for (float s : source) {
        loop[at] += gain * s;
        if (++at == loop.size()) at = 0;
    }
}

void Synth::LowPass(Samples& samples, float cutoff) {
    assert(cutoff > 0);
    // k is the share of the gap to the input that the state closes per sample, between 0 and 1. A
    // 1000 Hz cutoff gives about 0.13; a higher one follows the input more closely.
    const float k = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kRate));
    float state = 0;
    for (float& s : samples) {
        state += k * (s - state);
        s = state;
    }
}

void Synth::HighPass(Samples& samples, float cutoff) {
    assert(cutoff > 0);
    const float k = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kRate));
    float low = 0;
    for (float& s : samples) {
        low += k * (s - low);
        // Subtracting the low-passed signal leaves the fast changes, so a constant offset dies
        // away.
        s -= low;
    }
}

float Synth::Peak(const Samples& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Synth::Normalize(Samples& samples, float peak) {
    const float current = Peak(samples);
    // Silence has no peak to scale from and would divide by zero.
    if (current <= 0) return;
    const float gain = peak / current;
    for (float& s : samples) s *= gain;
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880.
float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

AudioClipPtr Synth::MakeClip(std::string name, Samples samples) {
    // Only buffers that exceed 1 are scaled, so quieter sounds keep their chosen level.
    if (Peak(samples) > 1.0f) Normalize(samples, 1.0f);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), 1);
}

}  // namespace tt
