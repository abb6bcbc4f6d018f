#include "content/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "flow/sound_controller.hpp"
#include "platform/audio/synth.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

using Samples = Synth::Samples;

// Effects peak here; the board and the screens scale them down further through their volumes.
constexpr float kEffectPeak = 0.9f;
// A song has more going on at once; it leaves a little more headroom.
constexpr float kMusicPeak = 0.8f;

float Hz(int midiNote) { return Synth::NoteFrequency(midiNote); }

SoundInfo Finish(const char* name, Samples samples, float volume, float peak = kEffectPeak) {
    Synth::Normalize(samples, peak);
    return {Synth::MakeClip(name, std::move(samples)), volume};
}

// ---- Instruments -------------------------------------------------------------------------------

// Struck sounds: a quick drop to a third of the strike, then a long fade to silence.
Envelope Struck(float seconds) {
    return {.attack = 0.002f, .decay = 0.05f, .sustain = 0.35f, .release = std::max(0.02f, seconds - 0.055f)};
}

// A soft mallet on a wooden bar: the fundamental and a fourth partial that dies away first.
Samples Marimba(float frequency, float seconds, float amplitude) {
    Samples out = Synth::Tone(frequency, seconds, Struck(seconds), Waveform::Sine, amplitude);
    Synth::MixInto(out, Synth::Tone(frequency * 4, seconds * 0.35f, Struck(seconds * 0.35f), Waveform::Sine,
                                    amplitude * 0.18f));
    return out;
}

// A small bell: inharmonic partials that make it ring rather than hum.
Samples Bell(float frequency, float seconds, float amplitude) {
    Samples out = Synth::Tone(frequency, seconds, Struck(seconds), Waveform::Sine, amplitude);
    Synth::MixInto(out, Synth::Tone(frequency * 2.76f, seconds * 0.6f, Struck(seconds * 0.6f), Waveform::Sine,
                                    amplitude * 0.3f));
    Synth::MixInto(out, Synth::Tone(frequency * 5.4f, seconds * 0.3f, Struck(seconds * 0.3f), Waveform::Sine,
                                    amplitude * 0.12f));
    return out;
}

// Held chords under a tune: slow to swell, slow to fade, with the edge taken off.
Samples Pad(std::initializer_list<int> notes, float seconds, float amplitude) {
    Samples out = Synth::Silence(seconds);
    const Envelope swell{.attack = 0.3f, .decay = 0.4f, .sustain = 0.75f, .release = 0.6f};
    for (int note : notes) Synth::MixInto(out, Synth::Tone(Hz(note), seconds, swell, Waveform::Triangle, amplitude));
    Synth::LowPass(out, 1600);
    return out;
}

Samples Bass(float frequency, float seconds, float amplitude) {
    const Envelope pluck{.attack = 0.004f, .decay = 0.12f, .sustain = 0.55f, .release = 0.06f};
    Samples out = Synth::Tone(frequency, seconds, pluck, Waveform::Triangle, amplitude);
    Synth::MixInto(out, Synth::Tone(frequency, seconds, pluck, Waveform::Sine, amplitude * 0.6f));
    Synth::LowPass(out, 900);
    return out;
}

// A brass-like note: a saw with its top cut and a soft start, as a player's breath.
Samples Horn(float frequency, float seconds, float amplitude) {
    const Envelope breath{.attack = 0.025f, .decay = 0.1f, .sustain = 0.8f, .release = std::min(0.15f, seconds * 0.4f)};
    Samples out = Synth::Tone(frequency, seconds, breath, Waveform::Saw, amplitude);
    Synth::MixInto(out, Synth::Tone(frequency * 1.003f, seconds, breath, Waveform::Saw, amplitude * 0.5f));
    // Twice: one pole leaves a saw too buzzy for a horn.
    Synth::LowPass(out, 2200);
    Synth::LowPass(out, 2200);
    return out;
}

Samples Kick(float amplitude) {
    return Synth::Sweep(150, 48, 0.22f, {.attack = 0.001f, .decay = 0.12f, .sustain = 0.3f, .release = 0.08f},
                        Waveform::Sine, amplitude);
}

Samples Hat(float amplitude, std::uint32_t seed) {
    Samples out = Synth::Noise(0.045f, {.attack = 0.001f, .decay = 0.015f, .sustain = 0.25f, .release = 0.025f},
                               amplitude, seed);
    Synth::HighPass(out, 7000);
    return out;
}

Samples Shaker(float amplitude, std::uint32_t seed) {
    Samples out = Synth::Noise(0.08f, {.attack = 0.02f, .decay = 0.03f, .sustain = 0.3f, .release = 0.03f},
                               amplitude, seed);
    Synth::HighPass(out, 5000);
    return out;
}

Samples Clap(float amplitude, std::uint32_t seed) {
    Samples out = Synth::Noise(0.14f, {.attack = 0.002f, .decay = 0.04f, .sustain = 0.2f, .release = 0.09f},
                               amplitude, seed);
    Synth::HighPass(out, 1200);
    Synth::LowPass(out, 6000);
    Synth::MixInto(out, Synth::Tone(190, 0.06f, {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.035f},
                                    Waveform::Sine, amplitude * 0.4f));
    return out;
}

// A tiny click that gives a sound its moment of contact.
Samples Tick(float amplitude, std::uint32_t seed) {
    Samples out = Synth::Noise(0.006f, {.attack = 0.0005f, .decay = 0.002f, .sustain = 0.3f, .release = 0.003f},
                               amplitude, seed);
    Synth::HighPass(out, 3000);
    return out;
}

// ---- Music ---------------------------------------------------------------------------------------

// A loop of whole bars of 4/4. Every note is mixed in around the loop, so one that rings past the
// last bar goes on at the start and the track repeats without a seam.
class LoopTrack {
public:
    LoopTrack(float beatsPerMinute, int bars)
        : m_secondsPerBeat(60.0f / beatsPerMinute), m_samples(Synth::Silence(static_cast<float>(bars * 4) * m_secondsPerBeat)) {}

    float Seconds(float beats) const { return beats * m_secondsPerBeat; }
    void Put(const Samples& sound, float beat, float gain = 1) { Synth::MixLooped(m_samples, sound, Seconds(beat), gain); }
    Samples Take() && { return std::move(m_samples); }

private:
    float m_secondsPerBeat;
    Samples m_samples;
};

// A tune note: a MIDI note (0 rests) and its length in beats.
struct TuneNote {
    int note;
    float beats;
};

template <class Instrument>
void PutTune(LoopTrack& track, const std::vector<TuneNote>& tune, float legato, Instrument instrument) {
    float beat = 0;
    for (const TuneNote& n : tune) {
        if (n.note > 0) track.Put(instrument(Hz(n.note), track.Seconds(n.beats * legato)), beat);
        beat += n.beats;
    }
}

struct Chord {
    int root;
    std::initializer_list<int> voicing;
};

// The splash and the map: an easy-going tune over I - vi - IV - V, a marimba over a soft pad.
SoundInfo Menu() {
    using sound_bank::kMenuBars;
    LoopTrack track(sound_bank::kMenuBeatsPerMinute, kMenuBars);
    const Chord bars[kMenuBars] = {
        {48, {60, 64, 67}},  // C
        {45, {57, 60, 64}},  // Am
        {41, {57, 60, 65}},  // F
        {43, {55, 59, 62}},  // G
        {48, {60, 64, 67}},  // C
        {45, {57, 60, 64}},  // Am
        {50, {57, 62, 65}},  // Dm
        {43, {55, 59, 62, 65}},  // G7, leading back to the top
    };
    for (int bar = 0; bar < kMenuBars; ++bar) {
        const Chord& chord = bars[bar];
        const float at = static_cast<float>(bar * 4);
        track.Put(Pad(chord.voicing, track.Seconds(4.2f), 0.22f), at);
        track.Put(Bass(Hz(chord.root), track.Seconds(1.8f), 0.5f), at);
        track.Put(Bass(Hz(chord.root + 7), track.Seconds(1.8f), 0.4f), at + 2);
        // A light rocking figure on the chord's own notes.
        const int third = *(chord.voicing.begin() + 1);
        const int arpeggio[4] = {chord.root + 12, chord.root + 19, third + 12, chord.root + 19};
        for (int step = 0; step < 8; ++step)
            track.Put(Marimba(Hz(arpeggio[step % 4]), track.Seconds(0.9f), 0.12f), at + 0.5f * static_cast<float>(step));
        for (int offbeat = 0; offbeat < 4; ++offbeat)
            track.Put(Shaker(0.05f, static_cast<std::uint32_t>(bar * 4 + offbeat + 1)), at + 0.5f + static_cast<float>(offbeat));
    }
    const std::vector<TuneNote> tune = {
        {76, 1}, {79, 1}, {81, 0.5f}, {79, 0.5f}, {76, 1},    // C
        {72, 1}, {76, 1}, {74, 1}, {72, 1},                   // Am
        {69, 1}, {72, 1}, {77, 1.5f}, {76, 0.5f},             // F
        {74, 2}, {0, 1}, {67, 1},                             // G
        {76, 1}, {79, 1}, {84, 1}, {79, 1},                   // C
        {81, 1.5f}, {79, 0.5f}, {76, 1}, {72, 1},             // Am
        {74, 1}, {77, 1}, {81, 1}, {77, 1},                   // Dm
        {79, 1.5f}, {77, 0.5f}, {74, 1}, {71, 1},             // G7
    };
    PutTune(track, tune, 0.95f, [](float hz, float seconds) { return Marimba(hz, seconds + 0.3f, 0.42f); });
    return Finish("menu", std::move(track).Take(), 1, kMusicPeak);
}

// A level: ii - V - I - vi with a bouncing bass, offbeat chord stabs and a small bell motif over
// a soft, steady beat that does not tire over a long level.
SoundInfo GamePlay() {
    using sound_bank::kGamePlayBars;
    LoopTrack track(sound_bank::kGamePlayBeatsPerMinute, kGamePlayBars);
    const Chord cycle[4] = {
        {50, {60, 65, 69}},  // Dm7
        {43, {59, 62, 65}},  // G7
        {48, {59, 64, 67}},  // Cmaj7
        {45, {60, 64, 67}},  // Am7
    };
    for (int bar = 0; bar < kGamePlayBars; ++bar) {
        const Chord& chord = cycle[bar % 4];
        const float at = static_cast<float>(bar * 4);
        const auto seed = static_cast<std::uint32_t>(bar * 16 + 1);
        track.Put(Kick(0.5f), at);
        track.Put(Kick(0.4f), at + 2);
        if (bar % 2 == 1) track.Put(Kick(0.25f), at + 3.5f);
        track.Put(Clap(0.22f, seed), at + 1);
        track.Put(Clap(0.22f, seed + 1), at + 3);
        for (int eighth = 0; eighth < 8; ++eighth)
            track.Put(Hat(eighth % 2 == 1 ? 0.16f : 0.08f, seed + 2 + static_cast<std::uint32_t>(eighth)),
                      at + 0.5f * static_cast<float>(eighth));
        // Root, a push on the and of two, the fifth, and a climb back.
        const std::pair<float, int> bassLine[5] = {{0, 0}, {1.5f, 0}, {2, 7}, {3, 12}, {3.5f, 7}};
        for (const auto& [beat, interval] : bassLine)
            track.Put(Bass(Hz(chord.root + interval), track.Seconds(0.45f), 0.5f), at + beat);
        for (float stab : {0.5f, 2.5f}) {
            for (int note : chord.voicing) track.Put(Marimba(Hz(note + 12), track.Seconds(0.4f), 0.1f), at + stab);
        }
    }
    const std::vector<TuneNote> motif = {
        {81, 0.5f}, {0, 0.5f}, {77, 0.5f}, {81, 0.5f}, {84, 1}, {0, 1},      // Dm7
        {83, 0.5f}, {0, 0.5f}, {79, 0.5f}, {77, 0.5f}, {74, 2},              // G7
        {76, 0.5f}, {0, 0.5f}, {79, 0.5f}, {83, 0.5f}, {84, 1}, {79, 1},     // Cmaj7
        {76, 1}, {0, 1}, {72, 0.5f}, {74, 0.5f}, {76, 1},                    // Am7
        {81, 0.5f}, {0, 0.5f}, {77, 0.5f}, {81, 0.5f}, {86, 1}, {84, 1},     // Dm7
        {83, 0.5f}, {79, 0.5f}, {77, 0.5f}, {74, 0.5f}, {79, 2},             // G7
        {84, 0.5f}, {0, 0.5f}, {83, 0.5f}, {79, 0.5f}, {76, 2},              // Cmaj7
        {72, 1}, {74, 1}, {76, 1}, {0, 1},                                   // Am7
    };
    PutTune(track, motif, 0.9f, [](float hz, float seconds) { return Bell(hz, seconds + 0.25f, 0.28f); });
    return Finish("gamePlay", std::move(track).Take(), 0.9f, kMusicPeak);
}

// ---- Buttons -----------------------------------------------------------------------------------

SoundInfo ClickOnButtons() {
    Samples out = Synth::Tone(1050, 0.05f, {.attack = 0.001f, .decay = 0.012f, .sustain = 0.3f, .release = 0.035f},
                              Waveform::Sine, 0.8f);
    Synth::MixInto(out, Synth::Tone(2100, 0.02f, {.attack = 0.001f, .decay = 0.005f, .sustain = 0.3f, .release = 0.012f},
                                    Waveform::Sine, 0.2f));
    Synth::MixInto(out, Tick(0.15f, 3));
    return Finish("clickOnButtons", std::move(out), 0.7f);
}

// Brighter than an ordinary button: two quick rising notes, the step onto a level or into the shop.
SoundInfo ClickOnMapButton() {
    Samples out = Marimba(Hz(83), 0.09f, 0.6f);
    Synth::MixInto(out, Marimba(Hz(88), 0.16f, 0.7f), 0.055f);
    Synth::MixInto(out, Tick(0.12f, 5));
    return Finish("clickOnMapButton", std::move(out), 0.8f);
}

// Falling, the way out.
SoundInfo ClickOnClose() {
    Samples out = Synth::Sweep(720, 380, 0.09f, {.attack = 0.002f, .decay = 0.03f, .sustain = 0.45f, .release = 0.05f},
                               Waveform::Triangle, 0.8f);
    Synth::LowPass(out, 2500);
    Synth::MixInto(out, Tick(0.1f, 9));
    return Finish("clickOnClose", std::move(out), 0.7f);
}

// ---- The board ---------------------------------------------------------------------------------

// Tiles dealt onto the board: a soft sweep of air and a run of little wooden knocks.
SoundInfo TileSetup() {
    Samples air = Synth::Noise(0.5f, {.attack = 0.2f, .decay = 0.1f, .sustain = 0.6f, .release = 0.2f}, 0.3f, 21);
    Synth::HighPass(air, 700);
    Synth::LowPass(air, 2800);
    Samples out = air;
    for (int knock = 0; knock < 7; ++knock) {
        const float hz = 900.0f * std::pow(1.06f, static_cast<float>(knock));
        Samples wood = Synth::Tone(hz, 0.04f, {.attack = 0.001f, .decay = 0.01f, .sustain = 0.25f, .release = 0.028f},
                                   Waveform::Sine, 0.5f);
        Synth::MixInto(wood, Tick(0.12f, static_cast<std::uint32_t>(30 + knock)));
        Synth::MixInto(out, wood, 0.05f + 0.055f * static_cast<float>(knock));
    }
    Synth::MixInto(out, Bell(Hz(84), 0.35f, 0.25f), 0.45f);
    return Finish("tileSetup", std::move(out), 0.8f);
}

// A tile lifted off the board: a wood block with a small upward lilt.
SoundInfo TapOnTile() {
    Samples out = Synth::Sweep(980, 1240, 0.07f, {.attack = 0.001f, .decay = 0.015f, .sustain = 0.35f, .release = 0.045f},
                               Waveform::Sine, 0.8f);
    Synth::MixInto(out, Synth::Tone(2870, 0.025f, {.attack = 0.001f, .decay = 0.006f, .sustain = 0.3f, .release = 0.015f},
                                    Waveform::Sine, 0.2f));
    Synth::MixInto(out, Tick(0.25f, 7));
    return Finish("tapOnTile", std::move(out), 1);
}

// Three of a kind: a quick rising triad that lands on a ringing fifth, with a sparkle on top.
SoundInfo SolveTile() {
    std::vector<SynthNote> notes;
    for (int note : {84, 88, 91}) notes.push_back({Hz(note), 1});
    Samples out = Synth::Sequence(notes, 720, {.attack = 0.003f, .decay = 0.04f, .sustain = 0.6f, .release = 0.06f},
                                  Waveform::Triangle, 0.6f);
    Synth::MixInto(out, Synth::Chord({Hz(84), Hz(91)}, 0.35f, {.attack = 0.01f, .decay = 0.08f, .sustain = 0.4f, .release = 0.2f},
                                     Waveform::Sine, 0.4f),
                   0.12f);
    Synth::MixInto(out, Bell(Hz(96), 0.3f, 0.12f), 0.2f);
    return Finish("solveTile", std::move(out), 0.8f);
}

// ---- The story mini-games ----------------------------------------------------------------------

// A build step: two knocks of a mallet, then the piece rings into place.
SoundInfo FormationTileEffect() {
    Samples out;
    for (float at : {0.0f, 0.15f}) {
        Samples knock = Synth::Sweep(240, 140, 0.09f, {.attack = 0.001f, .decay = 0.03f, .sustain = 0.35f, .release = 0.05f},
                                     Waveform::Triangle, 0.7f);
        Samples thud = Synth::Noise(0.05f, {.attack = 0.001f, .decay = 0.015f, .sustain = 0.2f, .release = 0.03f}, 0.3f,
                                    at > 0 ? 41u : 40u);
        Synth::LowPass(thud, 1200);
        Synth::MixInto(knock, thud);
        Synth::MixInto(out, knock, at);
    }
    Synth::MixInto(out, Bell(Hz(79), 0.45f, 0.4f), 0.3f);
    Synth::MixInto(out, Bell(Hz(86), 0.45f, 0.3f), 0.3f);
    return Finish("formationTileEffect", std::move(out), 0.9f);
}

// A carrot thrown: a rising whoosh and a thump where it lands.
SoundInfo AttackTileEffect() {
    Samples whoosh = Synth::Noise(0.26f, {.attack = 0.15f, .decay = 0.05f, .sustain = 0.7f, .release = 0.06f}, 0.5f, 51);
    Synth::HighPass(whoosh, 1500);
    Synth::MixInto(whoosh, Synth::Sweep(300, 1100, 0.26f, {.attack = 0.15f, .decay = 0.05f, .sustain = 0.7f, .release = 0.06f},
                                        Waveform::Sine, 0.15f));
    Samples out = whoosh;
    Samples hit = Synth::Sweep(130, 50, 0.22f, {.attack = 0.001f, .decay = 0.08f, .sustain = 0.35f, .release = 0.12f},
                               Waveform::Sine, 0.9f);
    Samples crunch = Synth::Noise(0.08f, {.attack = 0.001f, .decay = 0.02f, .sustain = 0.3f, .release = 0.05f}, 0.4f, 52);
    Synth::LowPass(crunch, 2500);
    Synth::MixInto(hit, crunch);
    Synth::MixInto(out, hit, 0.24f);
    return Finish("attackTileEffect", std::move(out), 0.9f);
}

// Magic: a run of bells up a pentatonic scale over a shimmering fifth.
SoundInfo MagicTileEffect() {
    Samples out = Synth::Vibrato(Hz(84), 0.75f, 6, 0.15f, {.attack = 0.08f, .decay = 0.1f, .sustain = 0.6f, .release = 0.35f},
                                 Waveform::Sine, 0.18f);
    Synth::MixInto(out, Synth::Vibrato(Hz(91), 0.75f, 6.5f, 0.15f, {.attack = 0.08f, .decay = 0.1f, .sustain = 0.6f, .release = 0.35f},
                                       Waveform::Sine, 0.14f));
    const int run[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int i = 0; i < 8; ++i) Synth::MixInto(out, Bell(Hz(run[i]), 0.3f, 0.3f), 0.045f * static_cast<float>(i));
    return Finish("magicTileEffect", std::move(out), 0.8f);
}

// The villain's side: a low, wavering growl that sinks.
SoundInfo EnemyTileEffect() {
    const Envelope growl{.attack = 0.03f, .decay = 0.1f, .sustain = 0.8f, .release = 0.22f};
    Samples out = Synth::Vibrato(Hz(38), 0.6f, 9, 0.6f, growl, Waveform::Saw, 0.6f);
    Synth::MixInto(out, Synth::Sweep(Hz(51), Hz(44), 0.6f, growl, Waveform::Saw, 0.35f));
    Synth::MixInto(out, Synth::Sweep(Hz(52), Hz(45), 0.6f, growl, Waveform::Square, 0.12f));
    Synth::LowPass(out, 700);
    return Finish("enemyTileEffect", std::move(out), 0.9f);
}

// ---- Outcomes and rewards ------------------------------------------------------------------------

// A fanfare: a pickup up the chord, a long high note over the full chord, bells and a drum.
SoundInfo Win() {
    Samples out;
    const std::pair<int, float> call[] = {{67, 0.12f}, {72, 0.12f}, {76, 0.12f}, {79, 0.3f}, {76, 0.12f}, {79, 0.9f}};
    float at = 0;
    for (const auto& [note, seconds] : call) {
        Synth::MixInto(out, Horn(Hz(note), seconds, 0.5f), at);
        at += seconds;
    }
    const float landing = 0.78f;
    for (int note : {60, 64, 67, 72}) Synth::MixInto(out, Horn(Hz(note), 0.9f, 0.18f), landing);
    Synth::MixInto(out, Kick(0.5f), landing);
    const int sparkle[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Synth::MixInto(out, Bell(Hz(sparkle[i]), 0.5f, 0.16f), landing + 0.07f * static_cast<float>(i));
    return Finish("win", std::move(out), 1);
}

// Four falling notes, the last one sagging and wavering.
SoundInfo Lose() {
    const Envelope wah{.attack = 0.06f, .decay = 0.1f, .sustain = 0.75f, .release = 0.12f};
    Samples out;
    float at = 0;
    for (int note : {67, 66, 65}) {
        Synth::MixInto(out, Synth::Tone(Hz(note), 0.36f, wah, Waveform::Saw, 0.45f), at);
        at += 0.42f;
    }
    Synth::MixInto(out, Synth::Vibrato(Hz(64), 1.1f, 5, 0.35f, {.attack = 0.06f, .decay = 0.2f, .sustain = 0.7f, .release = 0.5f},
                                       Waveform::Saw, 0.5f),
                   at);
    Synth::MixInto(out, Pad({52, 55, 59}, 1.3f, 0.12f), at);
    Synth::LowPass(out, 1100);
    Synth::LowPass(out, 1100);
    return Finish("lose", std::move(out), 1);
}

// The tray is full: a two-tone alarm, twice, over a low knock.
SoundInfo OutOfSpace() {
    Samples out = Kick(0.5f);
    const std::pair<int, float> alarm[] = {{81, 0.13f}, {76, 0.13f}, {81, 0.13f}, {76, 0.3f}};
    float at = 0;
    for (const auto& [note, seconds] : alarm) {
        const Envelope beep{.attack = 0.004f, .decay = 0.03f, .sustain = 0.7f, .release = 0.03f};
        Samples tone = Synth::Tone(Hz(note), seconds, beep, Waveform::Square, 0.3f);
        Synth::MixInto(tone, Synth::Tone(Hz(note), seconds, beep, Waveform::Triangle, 0.3f));
        Synth::LowPass(tone, 3000);
        Synth::MixInto(out, tone, at);
        at += seconds + 0.02f;
    }
    return Finish("outOfSpace", std::move(out), 0.9f);
}

// A heart comes back: three rising bells over a warm swell.
SoundInfo LifeRecieve() {
    Samples out = Pad({64, 68, 71}, 0.8f, 0.15f);
    const int notes[] = {76, 83, 88};
    for (int i = 0; i < 3; ++i) Synth::MixInto(out, Bell(Hz(notes[i]), 0.45f, 0.35f), 0.09f * static_cast<float>(i));
    return Finish("lifeRecieve", std::move(out), 0.9f);
}

// The hero hops for joy: two springy boings and a giggle of quick notes.
SoundInfo HappyBunny() {
    Samples out;
    const float hops[][2] = {{260, 720}, {330, 900}};
    for (int i = 0; i < 2; ++i) {
        Samples up = Synth::Sweep(hops[i][0], hops[i][1], 0.12f, {.attack = 0.004f, .decay = 0.04f, .sustain = 0.7f, .release = 0.03f},
                                  Waveform::Sine, 0.6f);
        Synth::MixInto(up, Synth::Sweep(hops[i][1], hops[i][1] * 0.75f, 0.07f,
                                        {.attack = 0.004f, .decay = 0.02f, .sustain = 0.6f, .release = 0.04f}, Waveform::Sine, 0.45f),
                       0.12f);
        Synth::MixInto(out, up, 0.2f * static_cast<float>(i));
    }
    const int giggle[] = {84, 88, 84, 91};
    for (int i = 0; i < 4; ++i) Synth::MixInto(out, Marimba(Hz(giggle[i]), 0.1f, 0.35f), 0.42f + 0.055f * static_cast<float>(i));
    return Finish("happyBunny", std::move(out), 0.9f);
}

// A bubble bursting: a quick rising plop and the snap of its skin.
SoundInfo BubblePop() {
    Samples out = Synth::Sweep(480, 1500, 0.06f, {.attack = 0.001f, .decay = 0.015f, .sustain = 0.5f, .release = 0.035f},
                               Waveform::Sine, 0.8f);
    Synth::MixInto(out, Synth::Sweep(900, 2300, 0.035f, {.attack = 0.001f, .decay = 0.01f, .sustain = 0.4f, .release = 0.02f},
                                     Waveform::Sine, 0.25f),
                   0.015f);
    Synth::MixInto(out, Tick(0.3f, 11));
    return Finish("bubblePop", std::move(out), 1);
}

// Coins dropping in: three bright two-note tings, one after another.
SoundInfo CoinCredit() {
    Samples out;
    const int tings[][2] = {{83, 88}, {86, 91}, {83, 88}};
    const float gains[] = {0.5f, 0.35f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        Samples ting = Bell(Hz(tings[i][0]), 0.06f, gains[i]);
        Synth::MixInto(ting, Bell(Hz(tings[i][1]), 0.3f, gains[i]), 0.055f);
        Synth::MixInto(out, ting, 0.085f * static_cast<float>(i));
    }
    return Finish("coinCredit", std::move(out), 0.9f);
}

}  // namespace

std::vector<std::function<void(SoundController&)>> SoundBankSteps() {
    return {
        [](SoundController& s) { s.menu = Menu(); },
        [](SoundController& s) { s.gamePlay = GamePlay(); },
        [](SoundController& s) { s.clickOnButtons = ClickOnButtons(); },
        [](SoundController& s) { s.clickOnMapButton = ClickOnMapButton(); },
        [](SoundController& s) { s.clickOnClose = ClickOnClose(); },
        [](SoundController& s) { s.tileSetup = TileSetup(); },
        [](SoundController& s) { s.tapOnTile = TapOnTile(); },
        [](SoundController& s) { s.solveTile = SolveTile(); },
        [](SoundController& s) { s.formationTileEffect = FormationTileEffect(); },
        [](SoundController& s) { s.attackTileEffect = AttackTileEffect(); },
        [](SoundController& s) { s.magicTileEffect = MagicTileEffect(); },
        [](SoundController& s) { s.enemyTileEffect = EnemyTileEffect(); },
        [](SoundController& s) { s.win = Win(); },
        [](SoundController& s) { s.lose = Lose(); },
        [](SoundController& s) { s.outOfSpace = OutOfSpace(); },
        [](SoundController& s) { s.lifeRecieve = LifeRecieve(); },
        [](SoundController& s) { s.happyBunny = HappyBunny(); },
        [](SoundController& s) { s.bubblePop = BubblePop(); },
        [](SoundController& s) { s.coinCredit = CoinCredit(); },
    };
}

SoundController& BuildSoundController(World& world) {
    auto& created = world.CreateObject("SoundController").AddComponent<SoundController>();
    if (SoundController::I.Get() != &created) return *SoundController::I;
    for (const auto& step : SoundBankSteps()) step(created);
    return created;
}

}  // namespace tt
