/*
 * Checks sound from generation to playback. Synth builders produce sample buffers, which are
 * measured directly or wrapped by MakeClip into clips. AudioSource tests then play such clips
 * through an AudioSystem whose HeadlessAudioBackend exposes its voices, so that stepping the test
 * world by hand decides when a sound ends. In builds with a window, SdlAudioBackend runs against
 * SDL drivers picked by an environment variable, which has to be set before the backend is
 * constructed. Those voices end in real time, so the tests poll for them instead of counting
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/audio/synth.hpp"
#include "platform/log.hpp"
#include "support/test_world.hpp"

#ifdef TILETRAIL_HAS_WINDOW
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>

#include "platform/sdl/sdl_audio.hpp"
#endif

namespace tt {
namespace {

// Runs each builder through the same checks by way of MakeClip: exact frame count, peak within
// full scale, and an ending close to zero. The expected seconds are written out separately from
// the builder calls, so a builder that miscounts cannot agree with itself.
TEST(SynthTest, SoundsLastWhatTheyAskAndStayWithinFullScale) {
    const Envelope pluck{.attack = 0, .decay = 0.05f, .sustain = 0, .release = 0.02f};
    const Envelope organ{.attack = 0.01f, .decay = 0, .sustain = 1, .release = 0.01f};
    Synth::Samples loudMix = Synth::Tone(220, 0.4f, organ, Waveform::Square, 0.9f);
    // The second tone starts at 0.3 s and lasts 0.2 s, so the buffer has to grow from 0.4 s to 0.5
    // s. Between 0.3 s and 0.4 s two squares of 0.9 overlap and can sum to 1.8, which gives
    // MakeClip something to scale down.
    Synth::MixInto(loudMix, Synth::Tone(330, 0.2f, organ, Waveform::Square, 0.9f), 0.3f);
    const float c4 = Synth::NoteFrequency(60);
    struct Case {
        const char* name;
        Synth::Samples samples;
        double seconds;
    };
    const Case cases[] = {
        {"tone", Synth::Tone(440, 0.3f, {}, Waveform::Square, 0.8f), 0.3},
        {"chord", Synth::Chord({261.63f, 329.63f, 392.0f}, 0.5f), 0.5},
        {"noise", Synth::Noise(0.12f, pluck, 1.0f, 7), 0.12},
        {"sweep", Synth::Sweep(300, 900, 0.25f, {}, Waveform::Triangle), 0.25},
        // 1 + 0.5 + 1.5 + 1 beats at 120 per minute.
        {"bar", Synth::Sequence({{c4, 1}, {0, 0.5f}, {c4 * 1.5f, 1.5f}, {c4 * 2, 1}}, 120, {}, Waveform::Saw), 2.0},
        {"loud mix", loudMix, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClipPtr clip = Synth::MakeClip(c.name, c.samples);
        // Rounding rather than truncating matters, because a product such as 0.3 times the rate
        // can land just below the whole number of frames.
        EXPECT_EQ(clip->frames(), static_cast<std::size_t>(std::llround(c.seconds * AudioClip::kSampleRate)));
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
        const float peak = Synth::Peak(clip->samples());
        EXPECT_LE(peak, 1.0f);
        // The upper bound alone would pass for an empty-sounding buffer, so the lower one proves
        // that a signal is there.
        EXPECT_GT(peak, 0.1f) << "not silent";
        EXPECT_LT(std::fabs(clip->samples().back()), 0.02f) << "released to silence, no click at the end";
    }
    EXPECT_FLOAT_EQ(Synth::Peak(Synth::MakeClip("loud", loudMix)->samples()), 1.0f) << "scaled to fit, not clipped";
}

TEST(SynthTest, RestsAreSilentAndNoiseRepeatsForItsSeed) {
    // At 60 beats per minute one beat is one second, so the rest fills the frames from one sample
    // rate up to two, which is the range cut out below.
    const Synth::Samples bar = Synth::Sequence({{440, 1}, {0, 1}, {440, 1}}, 60);
    const auto rest = Synth::Samples(bar.begin() + AudioClip::kSampleRate, bar.begin() + 2 * AudioClip::kSampleRate);
    // Exact zero is required: the first note's release must end inside its own beat and not spill
    // into the rest.
    EXPECT_EQ(Synth::Peak(rest), 0.0f);
    EXPECT_EQ(Synth::Noise(0.05f, {}, 1, 3), Synth::Noise(0.05f, {}, 1, 3));
    EXPECT_NE(Synth::Noise(0.05f, {}, 1, 3), Synth::Noise(0.05f, {}, 1, 4));

    const AudioClipPtr clip = Synth::MakeClip("pop", Synth::Tone(880, 0.05f, {}, Waveform::Square, 1));
    // Sixteen-bit steps are about 0.00003 wide, so the tolerance of 0.0001 below leaves room for
    // rounding by a few steps but not for a wrong scale factor.
    const AudioClipPtr back = AudioClip::FromInt16("pop", clip->ToInt16());
    ASSERT_EQ(back->frames(), clip->frames());
    for (std::size_t i = 0; i < clip->frames(); i += 97) EXPECT_NEAR(back->samples()[i], clip->samples()[i], 1e-4);
}

// Root mean square of a buffer, skipping its first `skip` frames (a filter's settling).
float Rms(const Synth::Samples& samples, std::size_t skip = 0) {
    // Summed in double so that many small squares do not lose precision. The skip must stay below
    // the buffer's size, because the divisor is an unsigned difference.
    double sum = 0;
    for (std::size_t i = skip; i < samples.size(); ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() - skip)));
}

TEST(SynthTest, SteadySinesAndVibratoKeepTheirPitch) {
    const Envelope flat{.attack = 0, .decay = 0, .sustain = 1, .release = 0};
    // Three seconds at 1234.5 Hz is 3703.5 cycles, long enough for a small phase error added at
    // each sample to build up and show against the directly computed sine.
    const Synth::Samples steady = Synth::Tone(1234.5f, 3, flat, Waveform::Sine, 1);
    double worst = 0;
    for (std::size_t i = 0; i < steady.size(); ++i)
        worst = std::max(worst, std::fabs(steady[i] - std::sin(6.283185307179586 * 1234.5 * static_cast<double>(i) /
                                                                AudioClip::kSampleRate)));
    EXPECT_LT(worst, 1e-5) << "three seconds in, still on the exact wave";

    // Upward zero crossings count the cycles: a vibrato wavers about its note, it does not drift.
    const auto cycles = [](const Synth::Samples& s) {
        int count = 0;
        // Each comparison adds 0 or 1. A sine that starts at zero has no negative sample before
        // it, so its first rise is not counted and 440 cycles can give 439; the tolerance of 3
        // below absorbs that.
        for (std::size_t i = 1; i < s.size(); ++i) count += s[i - 1] < 0 && s[i] >= 0;
        return count;
    };
    const Synth::Samples wavering = Synth::Vibrato(440, 1, 5, 1, flat, Waveform::Sine, 1);
    EXPECT_NEAR(cycles(wavering), 440, 3);
    EXPECT_EQ(wavering.size(), static_cast<std::size_t>(AudioClip::kSampleRate));
    // Without this, a vibrato that did nothing at all would satisfy the pitch and length checks.
    EXPECT_NE(wavering, Synth::Tone(440, 1, flat, Waveform::Sine, 1));
}

TEST(SynthTest, LoopedMixingCarriesTheTailRoundToTheStart) {
    Synth::Samples loop = Synth::Silence(1);
    const Synth::Samples note = Synth::Tone(300, 0.5f);
    // The half-second note enters at 0.75 s, so its first 0.25 s fills the end of the loop and the
    // other 0.25 s must land at the start.
    Synth::MixLooped(loop, note, 0.75f);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(AudioClip::kSampleRate)) << "the loop keeps its length";
    const std::size_t at = AudioClip::kSampleRate * 3 / 4;
    // Frames of the note left over once the end of the loop is reached: 0.5 s less 0.25 s, so 0.25
    // s worth.
    const std::size_t wrapped = note.size() - (loop.size() - at);
    for (std::size_t i = 0; i < loop.size(); i += 101) {
        // Three regions: from the entry point on, the note's beginning; at the front, its
        // remainder, continuing where the end left off; in between, silence, as the loop began
        // empty.
        const float expected = i >= at ? note[i - at] : i < wrapped ? note[loop.size() - at + i] : 0.0f;
        ASSERT_FLOAT_EQ(loop[i], expected) << "frame " << i;
    }
}

TEST(SynthTest, FiltersPassTheirOwnSideOfTheCutoff) {
    const Envelope flat{.attack = 0, .decay = 0, .sustain = 1, .release = 0};
    struct Case {
        const char* name;
        // Both filters share this signature and change the buffer in place, so one loop body can
        // test them with the kept and cut frequencies swapped.
        void (*filter)(Synth::Samples&, float);
        float kept;
        float cut;
    };
    for (const Case& c : {Case{"low pass", &Synth::LowPass, 100, 8000}, Case{"high pass", &Synth::HighPass, 8000, 100}}) {
        SCOPED_TRACE(c.name);
        Synth::Samples kept = Synth::Tone(c.kept, 0.5f, flat, Waveform::Sine, 1);
        Synth::Samples cut = Synth::Tone(c.cut, 0.5f, flat, Waveform::Sine, 1);
        // Has to be measured before filtering overwrites the buffer. It serves for both tones,
        // since full-scale sines have the same level, about 0.707; the limits are then about 0.64
        // for the kept tone and 0.14 for the cut one.
        const float before = Rms(kept);
        c.filter(kept, 1000);
        c.filter(cut, 1000);
        EXPECT_GT(Rms(kept, 2000), before * 0.9f);
        EXPECT_LT(Rms(cut, 2000), before * 0.2f);
    }
}

// Gives each test a world with one source, its clip already set, playing into a headless backend
// whose voices can be inspected. The members depend on their order: the player is created in the
// world, and the source is added to the player.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<HeadlessAudioBackend>();
        // The pointer is taken before the move, because ownership passes to the audio system on
        // the next line. From then on it only observes, and it keeps naming this first backend
        // even if a test installs another.
        device = backend.get();
        world.GetSystem<AudioSystem>().SetBackend(std::move(backend));
        source.SetClip(clip);
    }
    const HeadlessAudioBackend::Voice& OnlyVoice() const {
        // The function returns a reference, so a wrong voice count needs something to refer to.
        // This static outlives the call, and the test records its failure and carries on instead
        // of reading the front of an empty list.
        static const HeadlessAudioBackend::Voice none;
        if (device->Voices().size() != 1) {
            ADD_FAILURE() << device->Voices().size() << " voices where one was expected";
            return none;
        }
        return device->Voices().front();
    }

    test::TestWorld world;
    GameObject& player = world.CreateObject("bgSound");
    AudioSource& source = player.AddComponent<AudioSource>();
    AudioClipPtr clip = Synth::MakeClip("tapOnTile", Synth::Tone(660, 0.5f));
    AudioClipPtr pop = Synth::MakeClip("bubblePop", Synth::Noise(0.2f));
    HeadlessAudioBackend* device = nullptr;
};

// Steps to one frame before the clip's end, then one more, so both a sound cut short and one that
// lingers fail. Each round starts after the previous one has run out, which also shows that a
// finished source can be played again.
TEST_F(AudioSourceTest, OnceClipPlaysForItsLengthOfUnscaledTime) {
    struct Case {
        int framesPerSecond;
        float timeScale;
    };
    // 1/50 s steps sum to a hair under the clip's 0.5 s; a paused game does not hold sounds.
    for (const Case c : {Case{60, 1}, Case{50, 1}, Case{60, 0}}) {
        SCOPED_TRACE(testing::Message() << c.framesPerSecond << " frames a second, time scale " << c.timeScale);
        const float step = 1.0f / static_cast<float>(c.framesPerSecond);
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) world.Step(step);
        };
        world.time().timeScale = c.timeScale;
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        // The 0.5 s clip takes 30 frames at 60 a second and 25 at 50. With 25, the steps are 12,
        // then 25 - 12 - 1 = 12, then the last 1, so the odd count still adds up.
        const int total = c.framesPerSecond / 2;
        frames(total / 2);
        EXPECT_NEAR(source.time(), static_cast<float>(total / 2) * step, 1e-4);
        frames(total - total / 2 - 1);
        EXPECT_TRUE(source.isPlaying());
        frames(1);
        EXPECT_FALSE(source.isPlaying()) << "0.5 s have passed";
        EXPECT_EQ(source.time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilStopped) {
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(OnlyVoice().loop);
    world.Frames(100);
    EXPECT_TRUE(source.isPlaying());
    // 100 frames are about 1.667 s; three whole passes of the 0.5 s clip take 1.5 s, leaving about
    // 0.167 s into the fourth.
    EXPECT_NEAR(source.time(), 100 / 60.0 - 1.5, 1e-3) << "the time wraps each loop";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(AudioSourceTest, VolumeMuteAndOneShotsReachTheBackend) {
    source.SetVolume(0.4f);
    source.Play();
    EXPECT_FLOAT_EQ(OnlyVoice().volume, 0.4f);
    EXPECT_FALSE(OnlyVoice().loop);
    source.SetVolume(0.2f);
    EXPECT_FLOAT_EQ(OnlyVoice().volume, 0.2f) << "a change applies to what plays";

    source.PlayOneShot(pop, 0.5f);
    ASSERT_EQ(device->Voices().size(), 2u);
    EXPECT_EQ(device->Voices()[1].clip, pop);
    // The one-shot's own scale multiplies the source's volume: 0.5 times 0.2 is 0.1.
    EXPECT_FLOAT_EQ(device->Voices()[1].volume, 0.1f);
    EXPECT_EQ(source.clip(), clip) << "a one-shot leaves the clip";

    source.SetMute(true);
    // Muting sends zero to the voices but leaves them in the list, so the indexes below still
    // refer to the clip and the one-shot.
    EXPECT_FLOAT_EQ(device->Voices()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(device->Voices()[1].volume, 0.0f);
    source.SetMute(false);
    // Out-of-range volume is held at 1. The one-shot then sounds at 1 times 0.5, which shows its
    // scale survived both the mute and the volume changes.
    source.SetVolume(3);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FLOAT_EQ(device->Voices()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(device->Voices()[1].volume, 0.5f);

    source.Stop();
    EXPECT_TRUE(device->Voices().empty()) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, OneShotKeepsTheSourcePlayingWhileItSounds) {
    source.SetClip(nullptr);
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, no sound";
    source.PlayOneShot(pop);
    EXPECT_TRUE(source.isPlaying());
    // The pop lasts 0.2 s, which is 12 frames of a sixtieth of a second.
    world.Frames(12);
    EXPECT_FALSE(source.isPlaying());
    // Playing with no clip set is quiet in the log as well, unlike playing on an inactive object.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndTheEnd) {
    source.Play();
    world.Frames(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Longer than the whole clip, so a pause that let time run would end the sound here. Only 10 +
    // 19 + 1 = 30 frames count towards its 0.5 s.
    world.Frames(60);
    EXPECT_NEAR(source.time(), 10 / 60.0f, 1e-4);
    source.UnPause();
    world.Frames(19);
    EXPECT_TRUE(source.isPlaying());
    world.Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SoundsEndWithTheirObjectClipOrBackend) {
    source.Play();
    player.SetActive(false);
    EXPECT_TRUE(device->Voices().empty()) << "deactivating stops the source";
    {
        // The capture is scoped to this one refused start, so the object's name found in the log
        // must come from it.
        LogCapture log;
        source.Play();
        EXPECT_TRUE(device->Voices().empty());
        EXPECT_TRUE(log.Contains("bgSound")) << "an inactive source cannot start";
    }
    player.SetActive(true);

    source.Play();
    source.SetClip(pop);
    EXPECT_TRUE(device->Voices().empty()) << "a new clip stops the old one";

    source.Play();
    auto replacement = std::make_unique<HeadlessAudioBackend>();
    // Kept because the pointer is moved away on the next line; the final check must look at the
    // new backend, not at the fixture's device.
    const HeadlessAudioBackend* next = replacement.get();
    world.GetSystem<AudioSystem>().SetBackend(std::move(replacement));
    EXPECT_FALSE(source.isPlaying()) << "voices of the old backend are gone";
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(next->Voices().size(), 1u);
}

#ifdef TILETRAIL_HAS_WINDOW
// Restores the audio driver variable around each test, since the environment belongs to the whole
// process and a leftover value would change which driver later tests open.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because the pointer from getenv may stop being valid once setenv
        // runs. An empty optional means the variable was unset, which TearDown restores by
        // unsetting it rather than by storing an empty value.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver = driver;
    }
    void TearDown() override {
        if (savedDriver)
            setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // The dummy driver consumes sound in real time; waits for a voice to end.
    static bool EndsWithin(SdlAudioBackend& backend, VoiceId voice, int milliseconds) {
        // The limit counts nominal 10 ms delays, so 800 means 80 polls and the true wait may be
        // somewhat longer. Each poll updates the backend before asking whether the voice still
        // plays.
        for (int waited = 0; waited < milliseconds; waited += 10) {
            backend.Update(0.01f);
            if (!backend.IsPlaying(voice)) return true;
            SDL_Delay(10);
        }
        return false;
    }

    std::optional<std::string> savedDriver;
    AudioClipPtr effect = Synth::MakeClip("solveTile", Synth::Chord({523.25f, 659.25f}, 0.05f));
    // Two beats at 240 per minute make 0.5 s, short enough for a test to wait past the loop point.
    AudioClipPtr music = Synth::MakeClip("menu", Synth::Sequence({{392, 1}, {440, 1}}, 240));
};

TEST_F(SdlAudioTest, OpensWithTheDummyDriverAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    {
        // The inner scope destroys the backend before the log is counted, so warnings raised while
        // closing the device are caught too.
        SdlAudioBackend backend;
        EXPECT_EQ(backend.output(), SdlAudioBackend::Output::Device);
        EXPECT_EQ(backend.DriverName(), "dummy");
        const VoiceId song = backend.Play(music, 0.3f, true);
        const VoiceId shot = backend.Play(effect, 0.5f, false);
        // A voice id of 0 stands for no voice started; the calls below need real ids.
        ASSERT_NE(song, 0u);
        ASSERT_NE(shot, 0u);
        EXPECT_TRUE(backend.IsPlaying(shot));
        backend.SetVolume(shot, 0.1f);
        EXPECT_TRUE(EndsWithin(backend, shot, 3000)) << "a once clip ends";
        EXPECT_FALSE(EndsWithin(backend, song, 800)) << "a loop goes on past its 0.5 s";
        EXPECT_NE(backend.Play(effect, 1, false), 0u) << "a cached clip plays again";
        backend.Stop(song);
        EXPECT_FALSE(backend.IsPlaying(song));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();
}

TEST_F(SdlAudioTest, AClipConvertedForTheDeviceKeepsOnlyItsSamples) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_EQ(backend.output(), SdlAudioBackend::Output::Device);
    // Mono floats become 16-bit stereo frames at the clip's own rate: a song's conversion passes
    // through twice that room, none of which may stay.
    const std::size_t deviceFrame = 2 * sizeof(std::int16_t);
    // One device frame is 2 channels of 2 bytes, 4 bytes in all. The music is played twice, looped
    // and once, yet the final total counts it a single time beside the effect.
    ASSERT_NE(backend.Play(music, 0.3f, true), 0u);
    EXPECT_EQ(backend.BytesKept(), music->frames() * deviceFrame);
    ASSERT_NE(backend.Play(music, 0.3f, false), 0u);
    ASSERT_NE(backend.Play(effect, 0.5f, false), 0u);
    EXPECT_EQ(backend.BytesKept(), (music->frames() + effect->frames()) * deviceFrame)
        << "a clip played again is not converted again";
}

TEST_F(SdlAudioTest, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
    // No driver answers to this name, so opening fails on any machine and the fallback has to be
    // taken.
    setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    LogCapture log;
    SdlAudioBackend backend;
    EXPECT_EQ(backend.output(), SdlAudioBackend::Output::DummyDriver);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one line says the game plays silently: " << log.Text();
    EXPECT_TRUE(log.Contains("no_such_sound_card")) << log.Text();
    const VoiceId shot = backend.Play(effect, 1, false);
    EXPECT_TRUE(backend.IsPlaying(shot));
    // Even when nothing is audible, voices must still run out, or code waiting for a sound to end
    // would hang.
    EXPECT_TRUE(EndsWithin(backend, shot, 3000));
}

TEST_F(SdlAudioTest, AMissingSoundCardIsReportedInOneLineOfOurOwn) {
    // ALSA, where it is installed, finds no card on a machine without one and would print its own
    // lines; whatever this machine has, stderr stays quiet and at most one warning is ours.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Flushed first so that text already buffered goes to the real stderr and is not mistaken for
    // the backend's output.
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    // Redirects the descriptor itself rather than the C++ stream, so lines printed directly by a C
    // library are captured as well.
    dup2(fileno(captured), STDERR_FILENO);
    LogCapture log;
    {
        SdlAudioBackend backend;
        EXPECT_NE(backend.Play(effect, 1, false), 0u) << "the game goes on either way";
    }
    // Text still buffered must reach the temporary file before the descriptor is pointed back. The
    // backend has already been destroyed by now, so whatever it printed on closing is included.
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    std::rewind(captured);
    std::string printed;
    // Held as an int so that EOF stays distinct from each possible byte value.
    for (int ch; (ch = std::fgetc(captured)) != EOF;) printed += static_cast<char>(ch);
    std::fclose(captured);
    EXPECT_EQ(printed, "");
    EXPECT_LE(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(SdlAudioTest, SourcesPlayThroughTheDeviceBackend) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TestWorld world;
    world.GetSystem<AudioSystem>().SetBackend(std::make_unique<SdlAudioBackend>());
    auto& source = world.CreateObject("sound").AddComponent<AudioSource>();
    source.SetClip(music);
    // Looping keeps the last checks independent of real time: the three world frames pass at their
    // own speed while the driver consumes sound by the clock.
    source.SetLoop(true);
    source.Play();
    world.Frames(3);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}
#endif

}  // namespace
}  // namespace tt
