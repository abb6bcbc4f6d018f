/*
 * Drives the sound controller on simulated time and judges it by the voices a headless audio
 * device reports, so no real sound is needed. The fixture owns the settings store, the world and
 * two music clips; tests create a controller, call it directly or through the SoundExt shortcuts,
 * advance the world and look at voices and player objects. The on/off switches are static and also
 * written to the store, so their state can outlast a controller. The last tests build the
 * synthesized sound bank and check its clips sample by sample for length, loudness and clicks.
 */
#include "flow/sound_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/sound_bank.hpp"
#include "common/stored_keys.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/audio/synth.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

using Voice = HeadlessAudioBackend::Voice;

// Member order matters: the store is declared before the world, so it is destroyed after it. The
// world owns the audio backend, which makes the raw device pointer usable for as long as the world
// lives.
class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() {
        SettingsStore::SetActive(&store);
        auto backend = std::make_unique<HeadlessAudioBackend>();
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        device = backend.get();
        world.GetSystem<AudioSystem>().SetBackend(std::move(backend));
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // store still exists.
    ~SoundControllerTest() override { SettingsStore::SetActive(nullptr); }

    SoundController& CreateController() {
        return world.CreateObject("SoundController").AddComponent<SoundController>();
    }
    static SoundInfo Clip(const char* name, float seconds, float volume = 1) {
        return {Synth::MakeClip(name, Synth::Tone(440, seconds)), volume};
    }
    // Returns copies of the matching voices as they are at the moment of the call. Ask again after
    // time passes or a sound starts, because an earlier result does not follow the device.
    std::vector<Voice> VoicesOf(const SoundInfo& sound) const {
        std::vector<Voice> out;
        for (const Voice& v : device->Voices())
            if (v.clip == sound.Clip) out.push_back(v);
        return out;
    }
    // Counts direct children with exactly this name. The controller keeps its players as children,
    // so the result is the number of players made, idle ones included, while VoicesOf counts what
    // is sounding.
    static int ChildrenNamed(const SoundController& controller, const std::string& name) {
        const auto& children = controller.transform().children();
        return static_cast<int>(
            std::count_if(children.begin(), children.end(), [&](const Transform* t) { return t->gameObject().name == name; }));
    }

    SettingsStore store;
    test::TestWorld world;
    HeadlessAudioBackend* device = nullptr;
    SoundInfo menu = Clip("menu", 2, 0.6f);
    SoundInfo gamePlay = Clip("gamePlay", 2, 0.8f);
};

TEST_F(SoundControllerTest, MusicOffPlaysTheTrackSilentlyAndSwitchingOnRestartsItAtHalfVolume) {
    // Must be stored before the controller is created, since the switches are read at creation.
    store.SetInt(stored_keys::kIsMusicOn, 0);
    SoundController& sound = CreateController();
    int raised = 0;
    const auto listener = SoundController::OnBgmVolumeChanged.AddListener([&] { ++raised; });

    sound.PlayBackgroundMusic(gamePlay);
    ASSERT_EQ(VoicesOf(gamePlay).size(), 1u);
    EXPECT_TRUE(VoicesOf(gamePlay)[0].loop);
    EXPECT_FLOAT_EQ(VoicesOf(gamePlay)[0].volume, 0.0f) << "music off: the track plays silently";
    world.Seconds(1);

    SoundController::SetIsMusicOn(true);
    ASSERT_EQ(VoicesOf(gamePlay).size(), 1u);
    // Half of the clip's own 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(VoicesOf(gamePlay)[0].volume, 0.4f) << "half the track's own volume";
    EXPECT_NEAR(VoicesOf(gamePlay)[0].elapsed, 0.0, 1e-9) << "restarted from its beginning";
    EXPECT_EQ(store.GetInt(stored_keys::kIsMusicOn), 1);
    EXPECT_EQ(raised, 1);

    SoundController::SetIsMusicOn(false);
    // Switching off removes the voice altogether, unlike starting a track while music is already
    // off, which leaves a silent voice running.
    EXPECT_TRUE(device->Voices().empty());
    EXPECT_FALSE(SoundController::IsMusicOn());
    EXPECT_EQ(store.GetInt(stored_keys::kIsMusicOn), 0);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(ChildrenNamed(sound, "bgSound"), 1) << "one music player served every start";
    // The event is static and outlives this test, while the listener writes to the local counter,
    // so it has to be removed before that counter goes out of scope.
    SoundController::OnBgmVolumeChanged.RemoveListener(listener);
}

TEST_F(SoundControllerTest, ANewTrackReplacesTheOldOneAndLoopsUntilStopped) {
    SoundController& sound = CreateController();
    sound.PlayBackgroundMusic(menu);
    world.Seconds(3);
    ASSERT_EQ(VoicesOf(menu).size(), 1u) << "a 2 s track still plays after 3 s";
    EXPECT_FLOAT_EQ(VoicesOf(menu)[0].volume, 0.3f);

    SoundExt::PlayMusicLoop(gamePlay);
    EXPECT_TRUE(VoicesOf(menu).empty());
    ASSERT_EQ(VoicesOf(gamePlay).size(), 1u);
    world.Seconds(0.5);

    sound.PlayBackgroundMusic();
    ASSERT_EQ(VoicesOf(gamePlay).size(), 1u);
    EXPECT_NEAR(VoicesOf(gamePlay)[0].elapsed, 0.0, 1e-9) << "no argument replays the current track";
    EXPECT_EQ(ChildrenNamed(sound, "bgSound"), 1);

    sound.StopBackgroundMusic();
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(SoundControllerTest, OverlappingEffectsEachGetAPlayerAndIdlePlayersAreReused) {
    SoundController& sound = CreateController();
    // Half-second clips are long enough to still be sounding one frame later, which is what forces
    // a third player below.
    const SoundInfo tap = Clip("tapOnTile", 0.5f, 0.7f);
    const SoundInfo pop = Clip("bubblePop", 0.5f);
    sound.PlaySoundEffect(tap);
    sound.PlaySoundEffect(pop, 0.1f);
    EXPECT_EQ(ChildrenNamed(sound, "sound"), 2) << "two effects in one frame, two players";
    ASSERT_EQ(VoicesOf(tap).size(), 1u);
    EXPECT_FLOAT_EQ(VoicesOf(tap)[0].volume, 0.7f) << "effects play at their own volume";
    EXPECT_FLOAT_EQ(VoicesOf(pop)[0].volume, 0.1f);

    world.Frames(1);
    SoundExt::PlaySound(tap);
    EXPECT_EQ(ChildrenNamed(sound, "sound"), 3) << "a third overlapping effect, a third player";
    EXPECT_EQ(VoicesOf(tap).size(), 2u);

    // Two tap voices are sounding here, from the first call and from the shortcut, and one stop
    // call must end both.
    SoundExt::StopSoundOne(tap);
    EXPECT_TRUE(VoicesOf(tap).empty()) << "every player of that clip stops";
    EXPECT_EQ(VoicesOf(pop).size(), 1u) << "others play on";

    // One second outlasts the half-second clips, so the three players are idle. The next pop takes
    // one of them, and the empty SoundInfo adds neither a player nor a voice.
    world.Seconds(1);
    sound.PlaySoundEffect(pop);
    sound.PlaySoundEffect(SoundInfo{});
    EXPECT_EQ(ChildrenNamed(sound, "sound"), 3) << "idle players are reused; no clip, no player";
    EXPECT_EQ(device->Voices().size(), 1u);
}

TEST_F(SoundControllerTest, PlaySoundOneStartsAClipAtMostOncePerDelay) {
    CreateController();
    // At 2 s the clip outlasts the whole sequence, so the voice count equals the number of starts
    // so far.
    const SoundInfo coin = Clip("coinCredit", 2);
    // Times from the first call; a skipped call must not move the time the next one is measured from.
    const std::pair<double, std::size_t> calls[] = {{0, 1}, {0.05, 1}, {0.0833, 1}, {0.1167, 2}, {0.15, 2}};
    double now = 0;
    for (const auto& [at, voices] : calls) {
        // The table holds absolute times, so the world advances by the difference from the
        // previous call.
        world.Seconds(at - now);
        now = at;
        SoundExt::PlaySoundOne(coin, 0.1f);
        EXPECT_EQ(VoicesOf(coin).size(), voices) << "call at " << at << " s";
    }
    EXPECT_EQ(device->Voices().size(), 2u);
}

TEST_F(SoundControllerTest, SoundOffPlaysNoEffectButStillRecordsPlayOnce) {
    SoundController& sound = CreateController();
    const SoundInfo fanfare = Clip("win", 2);
    const SoundInfo coin = Clip("coinCredit", 2);
    sound.PlaySoundEffect(fanfare);

    SoundController::SetIsSoundOn(false);
    // The fallback of 1 means a missing key would fail this check; a result of 0 proves the switch
    // was written.
    EXPECT_EQ(store.GetInt(stored_keys::kIsSoundOn, 1), 0);
    EXPECT_EQ(VoicesOf(fanfare).size(), 1u) << "what already plays finishes";
    sound.PlaySoundEffect(coin);
    SoundExt::PlaySoundOne(coin, 0.1f);
    EXPECT_TRUE(VoicesOf(coin).empty());

    world.Seconds(0.05);
    SoundController::SetIsSoundOn(true);
    SoundExt::PlaySoundOne(coin, 0.1f);
    EXPECT_TRUE(VoicesOf(coin).empty()) << "the silent call counted as a start";
    // The silent call is now 0.05 + 0.0667 = 0.1167 s old, past the 0.1 s delay, so this call may
    // sound.
    world.Seconds(0.0667);
    SoundExt::PlaySoundOne(coin, 0.1f);
    EXPECT_EQ(VoicesOf(coin).size(), 1u);
    EXPECT_EQ(store.GetInt(stored_keys::kIsSoundOn), 1);
}

TEST_F(SoundControllerTest, TheStoredSwitchesAreReadOnCreation) {
    struct Case {
        const char* name;
        // An empty optional means the key is absent, which must read as on; a stored 0 means the
        // player switched it off.
        std::optional<int> storedSound;
        std::optional<int> storedMusic;
        bool soundOn;
        bool musicOn;
    };
    const Case cases[] = {
        {"nothing stored: both on", std::nullopt, std::nullopt, true, true},
        {"both off", 0, 0, false, false},
        {"music off only", 1, 0, true, false},
        {"sound off only", 0, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both static switches are first set to the opposite of what the case expects, so a value
        // left over from before cannot pass for one read from the store.
        SoundController::SetIsSoundOn(!c.soundOn);
        SoundController::SetIsMusicOn(!c.musicOn);
        // Has to follow the two setters, because they write to the store; otherwise the case with
        // nothing stored would find their values there.
        store.DeleteAll();
        if (c.storedSound) store.SetInt(stored_keys::kIsSoundOn, *c.storedSound);
        if (c.storedMusic) store.SetInt(stored_keys::kIsMusicOn, *c.storedMusic);
        SoundController& sound = CreateController();
        EXPECT_EQ(SoundController::IsSoundOn(), c.soundOn);
        EXPECT_EQ(sound.IsMusicOn(), c.musicOn);
        EXPECT_EQ(store.HasKey(stored_keys::kIsSoundOn), c.storedSound.has_value()) << "reading writes nothing";
        // The next case needs this controller gone, since a second one would count as a duplicate
        // and remove itself.
        DestroyImmediate(sound.gameObject());
    }
}

TEST_F(SoundControllerTest, ASecondControllerRemovesItselfAndLeavesTheMusicPlaying) {
    SoundController& first = CreateController();
    first.PlayBackgroundMusic(menu);
    world.Seconds(0.5);
    // A restarted track could look the same by clip and volume, so the voice's id is kept for
    // comparison.
    const VoiceId playing = device->Voices().at(0).id;

    SoundController& second = CreateController();
    // The Ref tests false once its object is destroyed, so the check after the next frame does not
    // touch a dead object.
    Ref<GameObject> secondObject = &second.gameObject();
    EXPECT_EQ(SoundController::I.Get(), &first);
    world.Frames(1);
    EXPECT_FALSE(secondObject) << "the duplicate's object is gone";
    ASSERT_EQ(device->Voices().size(), 1u);
    EXPECT_EQ(device->Voices()[0].id, playing) << "the first controller's track was not restarted";

    // Destroying the first controller also ends its music, so the device must be silent even
    // before the four shortcut calls, and none of them may start anything.
    DestroyImmediate(first.gameObject());
    SoundExt::PlaySound(menu);
    SoundExt::PlaySoundOne(menu, 0.1f);
    SoundExt::PlayMusicLoop(menu);
    SoundExt::StopSoundOne(menu);
    EXPECT_TRUE(device->Voices().empty()) << "without a controller the short calls do nothing";
    SoundController& next = CreateController();
    EXPECT_EQ(SoundController::I.Get(), &next) << "a controller made after the first is gone takes its place";
}

// ---- The synthesized clips -----------------------------------------------------------------------

struct NamedClip {
    const char* name;
    SoundInfo SoundController::*field;
};
// The names must equal those given to the synthesized clips, and the table's length is compared
// with the number of loading steps. A new clip in the bank therefore needs a row here.
constexpr NamedClip kClips[] = {
    {"menu", &SoundController::menu},
    {"gamePlay", &SoundController::gamePlay},
    {"clickOnButtons", &SoundController::clickOnButtons},
    {"clickOnMapButton", &SoundController::clickOnMapButton},
    {"clickOnClose", &SoundController::clickOnClose},
    {"tileSetup", &SoundController::tileSetup},
    {"tapOnTile", &SoundController::tapOnTile},
    {"solveTile", &SoundController::solveTile},
    {"formationTileEffect", &SoundController::formationTileEffect},
    {"attackTileEffect", &SoundController::attackTileEffect},
    {"magicTileEffect", &SoundController::magicTileEffect},
    {"enemyTileEffect", &SoundController::enemyTileEffect},
    {"win", &SoundController::win},
    {"lose", &SoundController::lose},
    {"outOfSpace", &SoundController::outOfSpace},
    {"lifeRecieve", &SoundController::lifeRecieve},
    {"happyBunny", &SoundController::happyBunny},
    {"bubblePop", &SoundController::bubblePop},
    {"coinCredit", &SoundController::coinCredit},
};

// The largest step between neighbouring samples in [begin, end) of `samples`.
float LargestStep(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    float largest = 0;
    // Starts at begin + 1 so that no sample before the range is read. A range of fewer than two
    // samples gives 0, and end must not exceed the vector's size.
    for (std::size_t i = begin + 1; i < end; ++i) largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

TEST_F(SoundControllerTest, TheBankFillsEveryClipAndTheMusicLoopsWithoutASeam) {
    SoundController& sound = BuildSoundController(world);
    EXPECT_EQ(SoundBankSteps().size(), std::size(kClips)) << "one loading step per clip";
    // Vectors compare by content, so two clips with identical samples collapse into one entry and
    // the size check below fails.
    std::set<std::vector<float>> distinct;
    for (const NamedClip& c : kClips) {
        SCOPED_TRACE(c.name);
        const SoundInfo& info = sound.*c.field;
        ASSERT_TRUE(info.Clip);
        EXPECT_EQ(info.Clip->name(), c.name);
        EXPECT_GT(info.Volume, 0.0f);
        EXPECT_LE(info.Volume, 1.0f);
        const std::vector<float>& samples = info.Clip->samples();
        // Stops the test on a too short clip, which also keeps the later front, back and 64-sample
        // window reads within bounds.
        ASSERT_GT(samples.size(), 1000u);
        EXPECT_LE(Synth::Peak(samples), 1.0f);
        EXPECT_GT(Synth::Peak(samples), 0.5f) << "loud enough to be heard at the board's low volumes";
        distinct.insert(samples);
    }
    EXPECT_EQ(distinct.size(), std::size(kClips)) << "every moment has its own sound";

    struct Loop {
        const SoundInfo& info;
        float beatsPerMinute;
        int bars;
    };
    for (const Loop& loop : {Loop{sound.menu, sound_bank::kMenuBeatsPerMinute, sound_bank::kMenuBars},
                             Loop{sound.gamePlay, sound_bank::kGamePlayBeatsPerMinute, sound_bank::kGamePlayBars}}) {
        SCOPED_TRACE(loop.info.Clip->name());
        const std::vector<float>& s = loop.info.Clip->samples();
        // Four beats to a bar and 60 / tempo seconds to a beat: 8 bars at 120 beats per minute,
        // for example, would last 8 * 4 * 60 / 120 = 16 s.
        const double seconds = loop.bars * 4 * 60.0 / loop.beatsPerMinute;
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(seconds * AudioClip::kSampleRate))) << "whole bars";
        // Across the seam the wave moves no more than it does just before and just after it.
        const std::size_t near = 64;
        const float around = std::max(LargestStep(s, s.size() - near, s.size()), LargestStep(s, 0, near));
        // The jump from last sample to first may be half as large again as the steps nearby; the
        // small constant leaves room when the wave is nearly flat there. With a nearby step of
        // 0.02 the limit is 0.0301.
        EXPECT_LE(std::fabs(s.front() - s.back()), around * 1.5f + 1e-4f) << "no click where the loop restarts";
    }
    for (const NamedClip& c : kClips) {
        const SoundInfo& info = sound.*c.field;
        // The two music tracks are recognised by address and left out: they wrap around, so they
        // need to match at the seam, not fade to silence.
        if (&info == &sound.menu || &info == &sound.gamePlay) continue;
        EXPECT_LT(std::fabs(info.Clip->samples().back()), 0.01f) << c.name << " ends in silence, without a click";
        EXPECT_LT(std::fabs(info.Clip->samples().front()), 0.05f) << c.name << " starts without a click";
    }
}

TEST_F(SoundControllerTest, BuildingAgainKeepsTheControllerThatExists) {
    SoundController& existing = CreateController();
    SoundController& built = BuildSoundController(world);
    EXPECT_EQ(&built, &existing);
    // An empty clip on the existing controller shows that the build returned it as it was, without
    // filling it.
    EXPECT_FALSE(existing.menu.Clip) << "nothing was synthesized for the duplicate";
}

}  // namespace
}  // namespace tt
