/*
 * Runs a headless game scene through the level flow: loading a level, changing its state, booking
 * a win, map milestones and a story intro. The tests drive LevelManager directly and then advance
 * simulated time, so what they check is either immediate or due after a stated delay. GameData,
 * PlayerPrefs, Resources and the LevelManager events are reached through static access and shared
 * with the code under test, which is why tests set them up first and take their listeners off
 * again. A level must be loaded before its board can be inspected. Level lists are indexed from 0,
 * while the number of the level being played counts from 1.
 */
#include "flow/level_manager.hpp"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/skins.hpp"
#include "board/all_tile_controller.hpp"
#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tile_geometry.hpp"
#include "content/game_scene.hpp"
#include "flow/crossscene_data.hpp"
#include "flow/game_data.hpp"
#include "flow/sound_controller.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_hooks.hpp"
#include "common/stored_keys.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "platform/resources.hpp"
#include "flow/map_progress.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "services/analytics_events.hpp"
#include "services/recording_analytics.hpp"
#include "support/test_world.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

using test::ActiveSettings;

// The game scene with the shipped levels registered.
class LevelStart : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the scene already exists when
    // the level content is registered.
    LevelStart() {
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        // As the level's start button does.
        GameData::Instance()->SetCurLevelIndex(1);
    }

    // Needs a loaded level: the board is the first child of levelBoard, and levelBoard has no
    // children before LoadLevel or after ReloadAllData.
    Transform& Board() const { return *scene.gameManager.levelBoard->GetChild(0); }
    Transform& Tray() const { return scene.gameManager.bottomTileHolder->transform(); }
    // The tiles hang under the board's first child, not under the board itself. A tile that was
    // taken moves to the tray's transform, so a later call no longer returns it.
    std::vector<Tile*> Tiles() const {
        std::vector<Tile*> tiles;
        for (Transform* child : Board().GetChild(0)->children()) tiles.push_back(child->gameObject().GetComponent<Tile>());
        return tiles;
    }
    // Covered, worked out from the layout alone: a tile of a higher layer overlaps it.
    bool CoveredByLayout(const Tile& tile) const {
        // Local positions keep the answer the same while the board slides or is scaled. A smaller
        // z means a higher layer. The 0.02 margin stops neighbours that merely touch at an edge
        // from counting as overlapping.
        const Vec3 p = tile.transform().localPosition();
        for (const Tile* other : Tiles()) {
            const Vec3 q = other->transform().localPosition();
            if (q.z < p.z && std::fabs(q.x - p.x) < TileGeometry::kTileWidth - 0.02f &&
                std::fabs(q.y - p.y) < TileGeometry::kTileHeight - 0.02f)
                return true;
        }
        return false;
    }
    // A press as the input delivers it.
    static void Press(Tile& tile) {
        // OnMouseDown is called directly, so the conditions the input would apply are repeated
        // here: a tap collider that is enabled, on an active object. Without them a press would
        // reach a tile whose taps are blocked.
        const Collider2D* collider = tile.TapCollider();
        if (collider && collider->enabled() && tile.gameObject().activeInHierarchy()) tile.OnMouseDown();
    }

    // Declaration order matters: the settings are constructed before the world and the scene, and
    // destroyed after them, so the scene has an active store for its whole life.
    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    LevelManager& manager = scene.levelManager;
};

// Follows one start along its timeline: the state and positions right after the load, the look at
// 0.2 s, ignored presses at 1.3 s, and the frame of arrival, when taps begin to count.
TEST_F(LevelStart, BoardAndTraySlideInAndTapsWaitUntilTheCoveringIsKnown) {
    int entered = 0;
    // The listener is removed straight after the load, so a count of 1 means the event was raised
    // inside LoadLevel itself. It also refers to a local counter, which the static event would
    // outlive.
    const auto listener = LevelManager::OnEnterGame.AddListener([&] { ++entered; });
    manager.LoadLevel(3);
    LevelManager::OnEnterGame.RemoveListener(listener);

    EXPECT_EQ(manager.gameStatus(), GameState::Playing) << "Playing from the start, while the board flies in";
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(manager.levelNum, 3);
    ASSERT_EQ(scene.gameManager.levelBoard->childCount(), 1);
    // Board and tray both start 12 units to the left, and the board 0.2 above its resting height.
    EXPECT_NEAR(Board().position().x, -12, 1e-4f);
    EXPECT_NEAR(Board().position().y, game_scene::kLevelBoardY + 0.2f, 1e-4f);
    EXPECT_NEAR(Tray().position().x, -12, 1e-4f);
    EXPECT_NEAR(Tray().position().y, -5.98f, 1e-4f);
    const std::vector<Tile*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 15u);
    Tile* covered = nullptr;
    std::vector<Tile*> free;
    // Two free tiles are needed: free[0] is pressed during the slide and has to stay, free[1] is
    // pressed after it and has to move. One covered tile is enough for the refusal.
    for (Tile* tile : tiles) {
        if (!CoveredByLayout(*tile))
            free.push_back(tile);
        else if (!covered)
            covered = tile;
    }
    ASSERT_TRUE(covered);
    ASSERT_GE(free.size(), 2u);

    backend.StepSeconds(0.2);
    EXPECT_NEAR(Board().localScale().x, 1.45f, 1e-4f);
    EXPECT_EQ(scene.gameManager.BG->color, Color::White());

    // Sliding in: presses are not taken.
    backend.StepSeconds(1.1);
    // At 1.3 s the board has left x = -12 but has not arrived, and the background has already
    // changed from white to its later colour.
    EXPECT_GT(Board().position().x, -12);
    EXPECT_EQ(scene.gameManager.BG->color, scene.gameManager.afterBgColor);
    Press(*covered);
    Press(*free[0]);

    // Arrived: from that very frame taps are back, and only free tiles can be taken.
    for (int frame = 0; frame < 30 && std::fabs(Board().position().x) > 1e-4f; ++frame) backend.Step();
    // The loop stops on the frame in which the board arrives, with 30 frames as a limit. Waiting a
    // fixed time instead would hide a gap between arrival and the return of taps.
    EXPECT_NEAR(Board().position().x, 0, 1e-4f);
    EXPECT_NEAR(Tray().position().x, 0, 1e-4f);
    for (const Tile* tile : tiles) {
        EXPECT_TRUE(tile->isClickable) << tile->name();
        // Compares the game's own covering result with the one worked out from positions, for each
        // tile of the board.
        EXPECT_EQ(tile->This_tile_is_free(), !CoveredByLayout(*tile)) << tile->name();
    }
    Press(*covered);
    Press(*free[1]);
    // Gives an accepted tile time to reach the tray. The parent then tells the outcome: the tray
    // for a taken tile, the board's first child for a refused one.
    backend.StepSeconds(0.5);
    EXPECT_EQ(covered->transform().parent(), Board().GetChild(0));
    EXPECT_EQ(free[0]->transform().parent(), Board().GetChild(0)) << "pressed while sliding in";
    EXPECT_EQ(free[1]->transform().parent(), &Tray());
}

TEST_F(LevelStart, IndexOutsideTheListThrowsBeforeAnythingIsBuilt) {
    // Valid indices run from 0 to listed - 1, so -1 and listed are the nearest values outside on
    // either side.
    const int listed = static_cast<int>(LevelHolderAsset().holder.totalLevelObject.size());
    for (int index : {-1, listed}) {
        EXPECT_THROW(manager.LoadLevel(index), std::out_of_range) << index;
        EXPECT_EQ(scene.gameManager.levelBoard->childCount(), 0) << index;
        EXPECT_NE(manager.gameStatus(), GameState::Playing) << index;
        // The tray still at x = 0 shows that the exception came before the slide was set up, which
        // would have put it at -12.
        EXPECT_NEAR(Tray().position().x, 0, 1e-4f) << index;
    }
}

TEST_F(LevelStart, LevelWhoseBoardWasRefusedIsReportedAndNotStarted) {
    LevelHolderObject entry;
    entry.levelNumber = "1";
    entry.LevelObject = "level_never_read";
    // The list is replaced by one with a single entry, so index 0 passes the range check and the
    // load gets as far as looking up an object that was not registered.
    manager.levelHolder = std::make_shared<const LevelHolder>(LevelHolder{{entry}});
    LogCapture log;
    manager.LoadLevel(0);
    EXPECT_EQ(scene.gameManager.levelBoard->childCount(), 0);
    EXPECT_NE(manager.gameStatus(), GameState::Playing);
    EXPECT_TRUE(log.Contains("level_never_read")) << log.Text();
}

// Each case sets a state on a running level and looks at which result screen is open just before
// and just after its delay.
TEST_F(LevelStart, ResultScreensOpenFromTheStateSetter) {
    struct Case {
        GameState state;
        LevelType levelType;
        std::string_view screen;  // empty: none opens
        float delay;
    };
    const Case cases[] = {
        {GameState::OutOfSpace, LevelType::Normal, GlobalInfo::UIOutOfSpacePopup, 0},
        {GameState::Win, LevelType::Normal, GlobalInfo::UIWinPopup, 0.5f},
        {GameState::Win, LevelType::Special, "", 0},
    };
    manager.LoadLevel(0);
    backend.StepSeconds(1.5);
    for (const Case& c : cases) {
        // Closes the screen of the previous case; otherwise it would still be found open and spoil
        // the next check.
        CanvasManager::PopAllLayer(eUILayer::Menu);
        // The type is changed on the level already running, which saves loading a separate special
        // level for the last case.
        Levels::instance->levelType = c.levelType;
        const std::string label = std::string(ToString(c.state)) + " on a " + std::string(ToString(c.levelType)) + " level";
        manager.SetGameStatus(c.state);
        if (c.delay > 0) {
            // The two waits bracket the delay: for 0.5 s the screen must be absent at 0.45 s and
            // present at 0.55 s.
            backend.StepSeconds(c.delay - 0.05f);
            EXPECT_FALSE(CanvasManager::IsSpecificUIShown(c.screen)) << label << ": too early";
        }
        backend.StepSeconds(0.1);
        // Both screens are checked in each case, so opening the wrong one fails too. An empty
        // expected path equals neither, which means that none may be open.
        for (std::string_view path : {GlobalInfo::UIWinPopup, GlobalInfo::UIOutOfSpacePopup})
            EXPECT_EQ(CanvasManager::IsSpecificUIShown(path) != nullptr, path == c.screen) << label << ": " << path;
    }
}


TEST_F(LevelStart, EachStateCarriesOutItsSideEffects) {
    int loaded = 0, paused = 0, map = 0, lose = 0, complete = 0;
    // Pairs each static event with the local counter it raises, so that listeners can be added in
    // one loop and the counters compared per state.
    const std::pair<UiEvent<>*, int*> counted[] = {
        {&LevelManager::OnLevelLoaded, &loaded}, {&LevelManager::OnPause, &paused},
        {&LevelManager::OnMapState, &map},       {&LevelManager::OnLose, &lose},
        {&LevelManager::OnMenuComplete, &complete},
    };
    std::vector<std::pair<UiEvent<>*, UiEvent<>::ListenerId>> ids;
    // The lambda copies the pointer to its counter, not the loop's variables. The returned ids are
    // kept because removal needs them.
    for (const auto& [event, count] : counted) ids.emplace_back(event, event->AddListener([count] { ++*count; }));
    struct Expect {
        GameState state;
        int loaded, paused, map, lose, complete;
        std::string_view screen;  // opened by the state; empty: none
    };
    // The zeros matter as much as the ones: a state that raises another state's event fails on
    // that column.
    const Expect table[] = {
        {GameState::Prepare, 1, 0, 0, 0, 0, ""},
        {GameState::Playing, 0, 0, 0, 0, 0, ""},
        {GameState::Prefailed, 0, 0, 0, 0, 0, ""},
        {GameState::PreWinAnimation, 0, 0, 0, 0, 0, ""},
        {GameState::Shuffle, 0, 0, 0, 0, 0, ""},
        {GameState::Pause, 0, 1, 0, 0, 0, ""},
        {GameState::Map, 0, 0, 1, 0, 0, ""},
        {GameState::OutOfSpace, 0, 0, 0, 0, 0, GlobalInfo::UIOutOfSpacePopup},
        {GameState::GameOver, 0, 0, 0, 1, 0, ""},
        {GameState::Win, 0, 0, 0, 0, 1, GlobalInfo::UIWinPopup},
    };
    manager.LoadLevel(0);
    backend.StepSeconds(1.5);
    for (const Expect& e : table) {
        CanvasManager::PopAllLayer(eUILayer::Menu);
        // Reset immediately before the setter, so events raised by LoadLevel or by the previous
        // row are not counted for this one.
        loaded = paused = map = lose = complete = 0;
        manager.SetGameStatus(e.state);
        // Longer than the 0.5 s after which the win screen opens, so one wait serves all rows.
        backend.StepSeconds(0.6);
        const std::string label(ToString(e.state));
        EXPECT_EQ(manager.gameStatus(), e.state) << label;
        EXPECT_EQ(loaded, e.loaded) << label;
        EXPECT_EQ(paused, e.paused) << label;
        EXPECT_EQ(map, e.map) << label;
        EXPECT_EQ(lose, e.lose) << label;
        EXPECT_EQ(complete, e.complete) << label;
        for (std::string_view path : {GlobalInfo::UIWinPopup, GlobalInfo::UIOutOfSpacePopup})
            EXPECT_EQ(CanvasManager::IsSpecificUIShown(path) != nullptr, path == e.screen) << label << ": " << path;
    }
    // The events are static and outlive this test, while the counters are locals; a listener left
    // behind would write through a dangling pointer.
    for (const auto& [event, id] : ids) event->RemoveListener(id);
}

// Swaps in a headless audio device and counts its voices to see which clips sound at each point of
// a level.
TEST_F(LevelStart, StateSoundsFollowTheLevel) {
    auto device = std::make_unique<HeadlessAudioBackend>();
    // Taken before the device is moved into the audio system. Moving a unique_ptr hands over
    // ownership but leaves the object where it is, so the reference stays valid as long as the
    // system keeps that backend.
    const HeadlessAudioBackend& voices = *device;
    world.GetSystem<AudioSystem>().SetBackend(std::move(device));
    const SoundController& sound = *SoundController::I;
    auto playing = [&](const SoundInfo& clip) {
        int count = 0;
        // Adds 1 for a voice that has this clip and is not paused. A paused voice counts as
        // silent, so the check does not depend on whether music was stopped or paused.
        for (const auto& voice : voices.Voices()) count += voice.clip == clip.Clip && !voice.paused;
        return count;
    };
    manager.LoadLevel(0);
    EXPECT_EQ(playing(sound.tileSetup), 1);
    // 1.9 s and then 0.2 s more bracket the two-second start of the music.
    backend.StepSeconds(1.9);
    EXPECT_EQ(playing(sound.gamePlay), 0);
    backend.StepSeconds(0.2);
    EXPECT_EQ(playing(sound.gamePlay), 1) << "the level's music two seconds after the start";

    manager.SetGameStatus(GameState::OutOfSpace);
    // Set twice with no time passing between, so a repeat of the sound would fall inside its 0.1 s
    // limit and show up as a second voice.
    manager.SetGameStatus(GameState::OutOfSpace);
    EXPECT_EQ(playing(sound.gamePlay), 0);
    EXPECT_EQ(playing(sound.outOfSpace), 1) << "not twice within 0.1 s";
}

TEST_F(LevelStart, TutorialOrAValueOutsideTheStatesIsStoredThenRefused) {
    // The status is written before the exception leaves the setter. A caller that catches it for
    // -1 therefore reads -1 from gameStatus(), not the state that held before.
    for (int value : {0, 11, -1}) {
        EXPECT_THROW(manager.SetGameStatus(static_cast<GameState>(value)), std::out_of_range) << value;
        EXPECT_EQ(static_cast<int>(manager.gameStatus()), value);
    }
}

TEST_F(LevelStart, GameOverWithoutALosePopupIsReportedNotACrash) {
    Resources::Unregister(GlobalInfo::UILosePopup);
    manager.LoadLevel(0);
    // Capturing begins after the load, so the message found must come from the change to GameOver.
    LogCapture log;
    manager.SetGameStatus(GameState::GameOver);
    EXPECT_TRUE(log.Contains(GlobalInfo::UILosePopup)) << log.Text();
}

// The win's bookkeeping, on level 3 as the player meets it: the level is the one being played and
// the highest one opened.
class WinBookkeeping : public LevelStart {
protected:
    WinBookkeeping() {
        // LoadLevel counts from 0 and the saved progress from 1, so index 2 here and the 3s below
        // name the same level.
        manager.LoadLevel(2);
        backend.StepSeconds(1.5);
        data.SetMaxLevelPlayed(3);
        data.SetCurLevelIndex(3);
        CrosssceneData::CurrentSelectedLevel = 3;
    }
    // Initialised after the base fixture and before the constructor body, which relies on it. The
    // base has set the current level to 1 by then, and the body overrides that with 3.
    GameData& data = *GameData::Instance();
};

// A win counts as the first when the level is the highest one opened. The first Win raises that
// from 3 to 4, so the second Win on level 3 is a replay.
TEST_F(WinBookkeeping, TheFirstWinOfALevelIsReportedOnce) {
    auto recorder = std::make_shared<RecordingAnalytics>();
    AnalyticsEvents::instance->SetService(recorder);
    manager.SetGameStatus(GameState::Win);
    manager.SetGameStatus(GameState::Win);
    ASSERT_EQ(recorder->Names(), std::vector<std::string>{"Level_Solved_3"}) << "the replay reports nothing";
    EXPECT_EQ(std::get<std::int64_t>(*recorder->events()[0].Find(AnalyticsStandard::ParameterLevel)), 3);

    // A new game: level 1 is being played while nothing has been opened yet.
    recorder->Clear();
    // With 0 opened and level 1 in play the two numbers are not equal, yet this too must count as
    // a first win.
    data.SetMaxLevelPlayed(0);
    data.SetCurLevelIndex(1);
    manager.SetGameStatus(GameState::Win);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"Level_Solved_1"});
}

TEST_F(WinBookkeeping, OpensTheNextLevelMarksThisOneAndGivesThreeStars) {
    manager.SetGameStatus(GameState::Win);
    EXPECT_EQ(data.MaxLevelPlayed(), 4);
    // These two queries take indices from 0: index 2 is level 3, just won, and index 3 is level 4,
    // open but not completed. The stars and the last level are kept by number, hence 3.
    EXPECT_TRUE(data.IsUnlocked(3));
    EXPECT_TRUE(data.IsCompleted(2));
    EXPECT_FALSE(data.IsCompleted(3));
    EXPECT_EQ(MapProgress::GetStars(3), 3);
    EXPECT_EQ(MapProgress::LastLevel(), 3);
}

TEST_F(WinBookkeeping, GivesBackTheLifeSpentUpToFive) {
    struct Case {
        int before, after;
    };
    // 5 stays at the limit, 4 reaches it, and 0 becomes 1. The refund does not depend on a first
    // win: only the first of these three Wins is one.
    for (const Case c : {Case{5, 5}, Case{4, 5}, Case{0, 1}}) {
        data.SetLife(c.before);
        manager.SetGameStatus(GameState::Win);
        EXPECT_EQ(data.Life(), c.after) << c.before;
    }
    data.SetLife(3);
    manager.SetGameStatus(GameState::Win);
    manager.SetGameStatus(GameState::Win);
    EXPECT_EQ(data.Life(), 5) << "a repeated Win repeats the refund";
}

TEST_F(WinBookkeeping, InterstitialCounterRunsFromTheFrequencyBackToZero) {
    // Marks the counter as already switched on. Level 3 would not switch it on by itself, and the
    // wins below would leave no count.
    PlayerPrefs::SetInt(stored_keys::kInterStart, 1);
    // With no stored count the first win writes 2, the frequency. A win that finds 2 goes back to
    // 0, and the following ones climb again through 1 to 2.
    for (int expected : {2, 0, 1, 2, 0}) {
        manager.SetGameStatus(GameState::Win);
        // The default of -1 cannot be mistaken for a stored 0, so a missing key fails the check.
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsShowingCount, -1), expected);
    }
}

TEST_F(WinBookkeeping, InterstitialCounterAtTheLargestIntStartsAgainInsteadOfWrapping) {
    PlayerPrefs::SetInt(stored_keys::kInterStart, 1);
    // Adding one to INT_MAX overflows a signed int, which is undefined in C++. The stored value
    // has to be compared with the frequency before it is raised, and the result is 0, as it is
    // after 2.
    PlayerPrefs::SetInt(stored_keys::kAdsShowingCount, INT_MAX);
    manager.SetGameStatus(GameState::Win);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsShowingCount, -1), 0);
}

TEST_F(WinBookkeeping, InterstitialCounterStartsOnTheFirstWinOfTheStartLevel) {
    manager.SetGameStatus(GameState::Win);
    EXPECT_FALSE(PlayerPrefs::HasKey(stored_keys::kInterStart)) << "level 3 is before level 8";
    EXPECT_FALSE(PlayerPrefs::HasKey(stored_keys::kAdsShowingCount));
    // On level 8 a single win does both: it marks the counter as started and stores the first
    // count of 2.
    data.SetCurLevelIndex(8);
    manager.SetGameStatus(GameState::Win);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kInterStart), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsShowingCount, -1), 2);
}

// A cloud of the map, recording what the milestones ask of it.
class RecordingLock : public MapLock {
public:
    std::vector<std::string> calls;
    void showMap() override { calls.push_back("showMap"); }
    // Records the flag as it stood at the moment of the call, so the test can tell that cloudShow
    // was set before unlockMap and not afterwards.
    void unlockMap() override { calls.push_back(cloudShow ? "unlockMap shown" : "unlockMap"); }
};

// The new-skin popup as the milestones see it: it keeps what it was offered.
class OfferedSkinPopup : public BaseUIMenu {
public:
    // Static because the resource factory creates the popups and the test holds no instance. The
    // list outlasts them and has to be cleared before use.
    static inline std::vector<skins::Skin> offers;
    void Init(const InitParams& params) override {
        // The pointer form of any_cast gives null for a parameter of another type instead of
        // throwing, so unrelated parameters are passed over.
        for (const std::any& p : params)
            if (const auto* offer = std::any_cast<skins::Skin>(&p)) offers.push_back(*offer);
    }
};

// Walks through three visits: level 9 with no popup registered, level 9 with it, and level 16,
// where the first cloud opens. The stored skin keys decide whether an offer is still due.
TEST_F(LevelStart, MapMilestonesClearCloudsAndOfferEachSkinOnce) {
    std::vector<RecordingLock*> locks;
    for (int index : {1, 2}) {
        auto& lock = world.CreateObject("Cloud " + std::to_string(index)).AddComponent<RecordingLock>();
        lock.cloudindex = index;
        manager.mapLockObjects.push_back(&lock.gameObject());
        locks.push_back(&lock);
    }
    GameData& data = *GameData::Instance();
    {
        // No popup yet: the offer is reported and kept for the next time.
        Resources::Unregister(GlobalInfo::UINewSkinUnlockPopup);
        data.SetMaxLevelPlayed(9);
        LogCapture log;
        manager.EnterMapState_event();
        backend.StepSeconds(0.6);
        EXPECT_TRUE(log.Contains(GlobalInfo::UINewSkinUnlockPopup)) << log.Text();
        // The key must stay unset when the popup could not be opened. If it were stored anyway,
        // the offer would be lost, because the next visit would take it as made.
        EXPECT_FALSE(PlayerPrefs::HasKey(stored_keys::kSkin1));
    }
    Resources::Register(std::string(GlobalInfo::UINewSkinUnlockPopup), [](Transform* parent) -> GameObject& {
        GameObject& root = GameObject::Create("NewSkinUnlockPopup", parent, true);
        root.AddComponent<OfferedSkinPopup>().UILayer = eUILayer::Popup;
        return root;
    });
    OfferedSkinPopup::offers.clear();
    // The first visit also called the clouds, so their records are emptied to leave just the calls
    // of the next visit.
    for (RecordingLock* lock : locks) lock->calls.clear();
    manager.EnterMapState_event();
    // The offer is due after 0.5 s: none at 0.4 s, one at 0.6 s.
    backend.StepSeconds(0.4);
    EXPECT_TRUE(OfferedSkinPopup::offers.empty()) << "half a second after the clouds";
    backend.StepSeconds(0.2);
    ASSERT_EQ(OfferedSkinPopup::offers.size(), 1u);
    EXPECT_STREQ(OfferedSkinPopup::offers[0].id, "Hipster");
    EXPECT_EQ(OfferedSkinPopup::offers[0].cost, 250);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kSkin1), 1);
    for (RecordingLock* lock : locks) EXPECT_EQ(lock->calls, std::vector<std::string>{"showMap"});
    // Called directly, without the map, to show that the stored key alone holds back a second
    // offer.
    manager.NewSkinUnlock();
    EXPECT_EQ(OfferedSkinPopup::offers.size(), 1u) << "once per installation";

    data.SetMaxLevelPlayed(16);
    for (RecordingLock* lock : locks) lock->calls.clear();
    manager.EnterMapState_event();
    backend.StepSeconds(0.6);
    // At 16 cloud 1 is unlocked with its flag set, while cloud 2 is merely shown. At 9 both were
    // merely shown.
    EXPECT_EQ(locks[0]->calls, std::vector<std::string>{"unlockMap shown"});
    EXPECT_EQ(locks[1]->calls, std::vector<std::string>{"showMap"});
    EXPECT_EQ(OfferedSkinPopup::offers.size(), 1u) << "the unlocked cloud makes the second offer itself";
    // Stands in for the cloud, which this recording version does not do: entering the map has left
    // the second offer to it.
    manager.NewSkinUnlock();
    ASSERT_EQ(OfferedSkinPopup::offers.size(), 2u);
    EXPECT_STREQ(OfferedSkinPopup::offers[1].id, "Indiana");
    EXPECT_EQ(OfferedSkinPopup::offers[1].cost, 500);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kSkin2), 1);
    // Registration is made through static calls and is not tied to this test's world, so it is
    // taken back before the next test.
    Resources::Unregister(std::string(GlobalInfo::UINewSkinUnlockPopup));
}

// The intro card of story levels, as the story framework will give it: it counts its starts.
class CountingStarter : public SpecialLevelStarter {
public:
    int starts = 0;
    Ref<GameObject> level;
    void SetLevelObject(const Ref<GameObject>& levelObject) override { level = levelObject; }
    void SpecialLevelStart() override { ++starts; }
};

// Plays the same story level twice and compares the start times: after the card on the first
// visit, with the arrival of the board on the second.
TEST_F(LevelStart, AStoryLevelShowsItsIntroOnTheFirstVisitOnly) {
    // Level 1's board, listed as a story level.
    LevelHolderObject entry;
    entry.levelNumber = "1";
    entry.LevelObject = "story_test";
    entry.levelType = LevelType::Special;
    LevelReadResult read = ReadLevelFile(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels" / "level_001.json");
    ASSERT_TRUE(read.level);
    // Shared so that the registered factory can keep the level data for as long as it may be
    // called, here for two loads.
    auto file = std::make_shared<LevelFile>(*read.level);
    Resources::Register(LevelObjectPath(entry), [file, entry](Transform* parent) -> GameObject& {
        return BuildLevelObject(*file, entry, parent);
    });
    manager.levelHolder = std::make_shared<const LevelHolder>(LevelHolder{{entry}});

    // Builds the small hierarchy panel, content, card and inner object by hand, with the starter
    // on the card, and hands the panel to the game manager.
    GameObject& special = world.CreateObject("TopPanelForSpecialLevel");
    GameObject& content = world.CreateObject("Content", &special.transform());
    GameObject& card = world.CreateObject("IntroCard", &content.transform());
    world.CreateObject("Inner", &card.transform());
    auto& starter = card.AddComponent<CountingStarter>();
    scene.gameManager.topPanelForSpecialLevel = &special;

    manager.LoadLevel(0);
    EXPECT_FALSE(card.activeSelf()) << "put away while the board comes in";
    backend.StepSeconds(1.5);
    EXPECT_TRUE(PlayerPrefs::HasKey(stored_keys::SpecialLevelIntro(0))) << "marked seen before the card shows";
    EXPECT_FALSE(card.activeSelf());
    backend.StepSeconds(0.4);
    EXPECT_TRUE(card.activeSelf()) << "half a second after the board's slide";
    // Adds up to 8.9 s since the load, with the card still up. The next 0.6 s carry it past its
    // exit, and the story starts once.
    backend.StepSeconds(7);
    EXPECT_EQ(starter.starts, 0) << "the card stays up seven seconds, then goes in 0.6 s";
    backend.StepSeconds(0.6);
    EXPECT_EQ(starter.starts, 1);
    EXPECT_FALSE(card.activeSelf());
    EXPECT_TRUE(starter.level);

    scene.gameManager.ReloadAllData();
    backend.Step();
    manager.LoadLevel(0);
    // The same 1.5 s that on the first visit ended before the card had even appeared is now enough
    // for the story to have started.
    backend.StepSeconds(1.5);
    EXPECT_EQ(starter.starts, 2) << "seen before: the story starts as the board arrives";
    EXPECT_FALSE(card.activeSelf());
    Resources::Unregister(LevelObjectPath(entry));
}

TEST_F(LevelStart, ReloadAllDataEmptiesTheBoardAndResetsTheTray) {
    manager.LoadLevel(0);
    backend.StepSeconds(1.5);
    MatchObject& tray = *MatchObject::instance;
    // Leaves the tray in the middle of a match, so the reset has something to undo; fresh values
    // would pass without it.
    tray.sameTileCount = 2;
    tray.canMatch = true;
    scene.gameManager.ReloadAllData();
    backend.Step();
    EXPECT_EQ(scene.gameManager.levelBoard->childCount(), 0);
    EXPECT_EQ(tray.sameTileCount, 0);
    EXPECT_FALSE(tray.canMatch);
    EXPECT_TRUE(tray.bottomCollectedTile.empty());
    scene.gameManager.ReloadAllData();
    EXPECT_EQ(scene.gameManager.levelBoard->childCount(), 0) << "an empty board stays empty";
}

// Does not use the fixture: the world holds a LevelManager and no canvas, so a state that opens a
// popup has nowhere to open it.
TEST(LevelManagerAlone, SceneWithoutThePopupManagerOpensNoScreen) {
    // Declared before the world and so destroyed after it, which keeps the active store valid
    // while the world is torn down.
    SettingsStore store;
    SettingsStore::SetActive(&store);
    test::TestWorld world;
    auto& manager = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    manager.SetGameStatus(GameState::OutOfSpace);
    // Lets a delayed opening come due as well; the state change returning quietly would not prove
    // enough.
    world.Seconds(1);
    EXPECT_EQ(world.FindObjectOfType<CanvasManager>(), nullptr);
}

}  // namespace
}  // namespace tt
