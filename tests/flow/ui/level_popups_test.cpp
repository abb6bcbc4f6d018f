// The level's popups as a player meets them in the game: the start card, the win, out of space,
// giving up, the lose card, the pause and the booster bar, pressed through the pointer and the
// Escape key as the window delivers them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "board/tile.hpp"
#include "common/level_list.hpp"
#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/start_popupfor_special.hpp"
#include "platform/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render_list.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"
#include "services/ad_manager.hpp"
#include "services/ad_settings.hpp"
#include "board/tutorial_manager.hpp"
#include "support/game_start.hpp"
#include "support/lesson_order.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using testing_support::GameStart;

// Level 1: one layer of two faces, its lesson's three tiles first, then the rest.
std::vector<std::string> LevelOneTiles() {
    // The names come from the shipped file, so they follow the level's layout. read.level is
    // dereferenced directly, which makes a readable level file a precondition. The lesson's tiles
    // have to come first because that is the order in which the lesson lets them be tapped.
    const LevelReadResult read = ReadLevelFile(testing_support::kShippedLevels / "level_001.json");
    return testing_support::LessonFirstOrder(*read.level);
}

// The close button of a lesson's notice.
constexpr const char* kNoticeClose = "TutorialManager/Popup/Lesson/Panel/Close";

// Level 9: seven tiles of four faces with no three alike fill the tray.
const std::vector<std::string> kLevelNineFill = {"tile_29", "tile_30", "tile_21", "tile_22",
                                                 "tile_23", "tile_24", "tile_12"};

// Services with the local adverts on. A failure rate of 0 keeps loading predictable, and the short
// times fit the waits of the tests: an advert is loaded after 0.2 s, and its reward is earned
// after 2 s.
GameServices HouseAds() {
    GameServices services;
    services.ads.interstitialAdUnitId = "00000000000000a1";
    services.ads.rewardedAdUnitId = "00000000000000b2";
    services.ads.bannerAdUnitId = "00000000000000c3";
    services.ads.local = {.loadDelay = 0.2f, .failureRate = 0, .closeAfter = 1, .rewardSeconds = 2};
    return services;
}

// Starts a whole game in a directory of its own and works it through queued pointer and key
// events. Queue functions only place events; Frame delivers them, so several queued presses reach
// the game in the same frame. Press, Settle and TapTile also advance time.
class LevelPopups : public ::testing::Test {
protected:
    LevelPopups() {
        // The process id keeps test processes that run at the same time apart. Clearing the
        // directory first removes a save left by an earlier process with the same id, which would
        // otherwise be loaded as progress.
        dir = fs::temp_directory_path() / ("tiletrail-popups-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LevelPopups() override {
        // The game is ended by hand because members are destroyed after this body; without the
        // reset it would still be running while its directory is deleted.
        game.reset();
        fs::remove_all(dir);
    }

    // The game on the first screen with the start popup of the highest open level opened from the
    // map, or playing `level` straight away.
    void Start(std::optional<int> level = {}, GameServices services = {}) {
        game = std::make_unique<GameStart>(dir, "", level, std::move(services));
        // A direct start needs longer, since the board has to fly in before it can be played; the
        // first screen is ready after 3 s.
        game->Play(level ? 4.5 : 3);
        if (level) {
            // A level that opens with a notice (the bubbles of level 9): the player closes it.
            if (const TutorialManager* lesson = TutorialManager::Current(); lesson && lesson->state == TutorialState::level9)
                Press(kNoticeClose);
            // The level is already in play, so the steps below, which lead through the map to the
            // start card, do not apply.
            return;
        }
        // The story page has to be gone before the map's level button is pressed.
        GameStart::PutStoryPageAway();
        Wait(0.5);
        OpenStartPopupOnTheMap();
    }
    // A press of the map's button of the highest level opened.
    void OpenStartPopupOnTheMap() {
        // A new game has opened 0 levels, and the map has no button 0, so level 1 is used. Zones
        // hold 20 levels and count from 0: level 20 gives 19 / 20 = Zone 0, level 21 gives Zone 1.
        const int number = std::max(1, data().MaxLevelPlayed());
        Press("Menu/MainMenu/Map/Viewport/Content/Zone " + std::to_string((number - 1) / 20) + "/Level " +
              std::to_string(number));
        Wait(0.5);
    }
    void Wait(double seconds) { game->backend.StepSeconds(seconds); }
    void Frame() { game->backend.Step(); }
    Input& input() { return game->world.GetSystem<Input>(); }
    GameData& data() { return *GameData::Instance(); }
    GameState state() { return LevelManager::Instance->gameStatus(); }
    static bool Shown(std::string_view path) { return CanvasManager::IsSpecificUIShown(path) != nullptr; }

    // The centre of the pressable button at `path` (under the UI root, or from the scene root for
    // the scene's own bars), as the script player finds it.
    std::optional<Vec2> CentreOf(const std::string& path) {
        // The UI root is tried first and the scene second, so one kind of path serves both popups
        // and the bars that belong to the scene.
        Transform* target = CanvasManager::UIRectTrans()->Find(path);
        if (!target)
            if (GameObject* object = game->world.Find(path)) target = &object->transform();
        if (!target || !target->gameObject().activeInHierarchy()) return {};
        UiSystem& ui = game->world.GetSystem<UiSystem>();
        // Goes through what the UI system collects and picks the item drawn by the target object
        // itself. A target with no graphic of its own there yields nothing, even when its children
        // are visible.
        for (const UiSystem::Item& item : ui.Collect()) {
            if (!item.graphic || &item.graphic->gameObject() != &target->gameObject()) continue;
            Vec2 centre{};
            // The centre is the mean of the four corners, a quarter of each, which also holds when
            // the item is scaled or rotated.
            for (const Vec2& corner : item.corners) centre = centre + corner * 0.25f;
            return centre;
        }
        return {};
    }
    // A whole tap on the button, delivered with the next frame; nothing when it is not on screen.
    bool QueuePress(const std::string& path) {
        const std::optional<Vec2> at = CentreOf(path);
        if (!at) return false;
        // Down and up are queued together and no frame is run here. Two calls before one Frame
        // therefore act as a double press within a single frame.
        input().PushPointerDown(*at);
        input().PushPointerUp(*at);
        return true;
    }
    void Press(const std::string& path) {
        // A fatal assertion in a helper leaves the helper, not the test: the frame is skipped, the
        // failure recorded, and the calling test goes on.
        ASSERT_TRUE(QueuePress(path)) << path << " is not on screen";
        Frame();
    }
    void QueueEscape() {
        // Sends the key going down and nothing more. Settle has to follow, or the key counts as
        // held and the next QueueEscape is not a fresh press.
        input().PushKey(KeyCode::Escape, true);
        m_escapeHeld = true;
    }
    // Frames with the Escape key let go again.
    void Settle(double seconds) {
        // The release is queued before the wait, so its first frame delivers it. Without a held
        // key nothing is sent, which makes Settle usable as a plain wait.
        if (m_escapeHeld) input().PushKey(KeyCode::Escape, false);
        m_escapeHeld = false;
        Wait(seconds);
    }
    void TapTile(const std::string& name) {
        // References to tiles that no longer exist test false and are skipped. The first tile with
        // the name is tapped.
        for (const Ref<Tile>& tile : AllTileController::instance->tiles_on_board)
            if (tile && tile->gameObject().name == name) {
                // Two conversions are needed: from the world to the screen through the camera,
                // then to the window coordinates in which the pointer reports.
                const Vec3 screen = Camera::main()->WorldToScreenPoint(tile->transform().position());
                const Vec2 at = Screen::ScreenToWindowPoint({screen.x, screen.y});
                input().PushPointerDown(at);
                input().PushPointerUp(at);
                // Leaves the tile time to fly before the next tap.
                Wait(0.4);
                return;
            }
        ADD_FAILURE() << "no tile " << name << " on the board";
    }
    void PlayFromStartPopup() {
        Press("Popup/StartPopup/Panel/Play");
        // Covers the closing of the card and the flight of the board, so that the tiles can be
        // tapped when this returns.
        Wait(3.5);
        ASSERT_EQ(state(), GameState::Playing);
    }
    void WinLevelOne() {
        PlayFromStartPopup();
        // Taps every tile in the lesson's order. The second that follows lets the last match
        // finish before the state is read.
        for (const std::string& name : LevelOneTiles()) TapTile(name);
        Wait(1);
        ASSERT_EQ(state(), GameState::Win);
    }
    void FillTheTray() {
        // Expects level 9 with an empty tray and its notice closed. Seven tiles with no three
        // alike leave nothing to match, so the tray is full and the game runs out of space.
        for (const std::string& name : kLevelNineFill) TapTile(name);
        Wait(1);
        ASSERT_EQ(state(), GameState::OutOfSpace);
    }
    // Whether a tile of the board takes taps now.
    static bool BoardTakesTaps() {
        // The first active tile answers for the board, and later ones are not looked at. With no
        // active tile left the answer is false.
        for (const Ref<Tile>& tile : AllTileController::instance->tiles_on_board)
            if (tile && tile->gameObject().activeInHierarchy()) return tile->TapCollider() && tile->TapCollider()->enabled();
        return false;
    }

    fs::path dir;
    // Held by pointer so that a test can end one game and start the next inside a loop of cases.
    std::unique_ptr<GameStart> game;

private:
    bool m_escapeHeld = false;
};

// Plays the start card with several, one and no lives. The last case also shows that nothing is
// taken below zero.
TEST_F(LevelPopups, PlaySpendsOneLifeAndWithNoneLeftNothingStarts) {
    struct Case {
        int lives;
        int livesAfter;
        bool starts;
    };
    for (const Case c : {Case{5, 4, true}, Case{1, 0, true}, Case{0, 0, false}}) {
        Start();
        data().SetLife(c.lives);
        Press("Popup/StartPopup/Panel/Play");
        // The same wait for the case that must not start: by then a level that had started would
        // be in the Playing state.
        Wait(3.5);
        EXPECT_EQ(data().Life(), c.livesAfter) << c.lives << " lives";
        EXPECT_EQ(state(), c.starts ? GameState::Playing : GameState::Map) << c.lives << " lives";
        EXPECT_EQ(Shown(GlobalInfo::UIStartPopup), !c.starts) << c.lives << " lives: the card stays when play cannot";
        // End the game, then empty the directory, then start again: the next case gets a new save
        // and not the lives and progress of this one.
        game.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

// Goes over the borders of the chapters: 15 is the last level of chapter 0 and 16 the first of
// chapter 1. Level 1 comes last to show that the background also goes back after a later chapter.
TEST_F(LevelPopups, TheChapterBackgroundFollowsTheLevelNumber) {
    Start();
    GameManager& gm = *GameManager::instance;
    ASSERT_GE(gm.chapterBG_before.size(), 3u);
    // A list long enough for every chapter; each entry is level 1's board.
    LevelManager& lm = *LevelManager::Instance;
    LevelHolder holder = LevelHolderAsset().holder;
    while (holder.totalLevelObject.size() < 130) holder.totalLevelObject.push_back(holder.totalLevelObject.front());
    // The asset's list was copied and lengthened, so the shipped one is left as it is. The level
    // manager takes the copy as a shared constant list.
    lm.levelHolder = std::make_shared<const LevelHolder>(holder);
    struct Case {
        int level;
        int chapter;
    };
    // 121 is past the last chapter: it keeps the background of the start before it.
    for (const Case c : {Case{15, 0}, Case{16, 1}, Case{61, 2}, Case{121, 2}, Case{1, 0}}) {
        // Brings the running game back to the map between cases: board emptied, state set, the old
        // start card closed. The new card is then opened on the changed level.
        GameManager::instance->ReloadAllData();
        lm.SetGameStatus(GameState::Map);
        CanvasManager::PopAllLayer(eUILayer::Popup);
        // The start card expects an index from 0, and Play turns it into a number from 1: for
        // level 16 this stores 15, and the check after the press reads 16.
        data().SetCurLevelIndex(c.level - 1);
        ASSERT_TRUE(CanvasManager::Push(GlobalInfo::UIStartPopup));
        Wait(0.5);
        Press("Popup/StartPopup/Panel/Play");
        EXPECT_EQ(gm.chapterNo, c.chapter) << "level " << c.level;
        EXPECT_EQ(gm.BG->sprite, gm.chapterBG_before[static_cast<std::size_t>(c.chapter)]) << "level " << c.level;
        EXPECT_EQ(data().CurLevelIndex(), c.level) << "during play the record names the level by its number";
        // Lets the start finish before the next case clears the board.
        Wait(2);
    }
}

// Each way of pressing the win's continue more than once credits the first win once and offers
// the next level once.
TEST_F(LevelPopups, TheWinsContinueActsOnceHoweverItIsPressed) {
    // The four ways differ in what joins the first press: the same button, Escape, nothing but an
    // early moment, or the Close button.
    enum class Way { DoublePress, EscapeAndButton, DuringTheEntrance, TwoButtonsAtOnce };
    for (const Way way : {Way::DoublePress, Way::EscapeAndButton, Way::DuringTheEntrance, Way::TwoButtonsAtOnce}) {
        const int label = static_cast<int>(way);
        Start();
        WinLevelOne();
        // Comes on top of the second already waited in WinLevelOne. The shorter wait catches the
        // popup while it is still entering, the longer one when it has settled.
        Wait(way == Way::DuringTheEntrance ? 0.55 : 1.5);
        ASSERT_TRUE(Shown(GlobalInfo::UIWinPopup)) << label;
        EXPECT_FALSE(BoardTakesTaps()) << label << ": taps are blocked while the result shows";
        const std::string continueButton = "Menu/WinPopup/Panel/Continue";
        ASSERT_TRUE(QueuePress(continueButton)) << label;
        // What is added here is queued after the first press and before the frame, so the popup
        // receives both inputs at once and must act on one.
        switch (way) {
            case Way::DoublePress: QueuePress(continueButton); break;
            case Way::EscapeAndButton: QueueEscape(); break;
            case Way::DuringTheEntrance: break;
            case Way::TwoButtonsAtOnce: QueuePress("Menu/WinPopup/Panel/Close"); break;
        }
        Frame();
        Settle(3);
        EXPECT_EQ(state(), GameState::Map) << label;
        // A second credit would show in one of these numbers: the highest level past 2, or the
        // coins at 240 in place of 200 + 20.
        EXPECT_EQ(data().MaxLevelPlayed(), 2) << label << ": the next level is open";
        EXPECT_EQ(data().Coin(), 220) << label << ": a first win pays 10 pictures x 2 coins, once";
        // The coins paid for each picture, 2 here without an advert; the watched advert stores 6.
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kRewardCoinsGiven), 2) << label;
        EXPECT_TRUE(Shown(GlobalInfo::UIMenuMain)) << label << ": back on the map";
        EXPECT_FALSE(Shown(GlobalInfo::UIGlobalGameQuitPopup)) << label << ": Escape was the win's, not the next card's";
        game.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(LevelPopups, AWatchedAdvertPaysSixCoinsAPictureAndShowsNoInterstitial) {
    Start({}, HouseAds());
    PlayerPrefs::SetInt(stored_keys::kAdsShowingCount, 0);
    WinLevelOne();
    Wait(1.5);
    // Read after the win, because the win itself may move the counter. What must leave it alone is
    // the rewarded path that follows.
    const int counter = PlayerPrefs::GetInt(stored_keys::kAdsShowingCount);
    ASSERT_TRUE(AdManager::instance->IsRewardedReady());
    Press("Menu/WinPopup/Panel/Video");
    ASSERT_TRUE(CanvasManager::UIRectTrans()->Find("AlwaysOnTop/AdCard")) << "the advert's card is on screen";
    // If the button can still be found, the comma expression runs a frame and then asks whether
    // the popup has gone, which would mean the press got through the card. If it cannot be found,
    // the left side is false and the check passes.
    EXPECT_FALSE(QueuePress("Menu/WinPopup/Panel/Video") && (Frame(), !Shown(GlobalInfo::UIWinPopup)))
        << "a second press while the advert shows does nothing";
    // Longer than the 2 s set for the reward in HouseAds, so closing the card afterwards still
    // pays.
    Wait(2.5);
    Press("AlwaysOnTop/AdCard/Panel/Close");
    Wait(3);
    EXPECT_EQ(state(), GameState::Map);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kRewardCoinsGiven), 6);
    EXPECT_EQ(data().Coin(), 260) << "200 + 10 pictures x 6";
    EXPECT_EQ(data().MaxLevelPlayed(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsShowingCount), counter) << "the rewarded path keeps the counter";
}

// Separates the two conditions for the advert. With 9 opened, a counter of 1 becomes 2 and shows
// it; with 8 opened the same counter does not; with 9 opened, a counter of 0 becomes 1 and is too
// low.
TEST_F(LevelPopups, TheWinsContinueShowsTheInterstitialItsCounterAsksFor) {
    struct Case {
        int maxLevelPlayed;  // Ads_start_at is 8 unless the remote values say otherwise
        int counterBefore;   // the win adds one
        bool shown;
    };
    for (const Case c : {Case{9, 1, true}, Case{8, 1, false}, Case{9, 0, false}}) {
        Start({}, HouseAds());
        data().SetMaxLevelPlayed(c.maxLevelPlayed);
        // The card opened by Start belongs to the highest open level at that time. It is closed
        // and opened again for index 0, so that level 1 is played although 8 or 9 are open.
        CanvasManager::PopAllLayer(eUILayer::Popup);
        data().SetCurLevelIndex(0);
        ASSERT_TRUE(CanvasManager::Push(GlobalInfo::UIStartPopup));
        Wait(0.5);
        // Marks the counter as started, since a win on level 1 comes before the level that starts
        // it.
        PlayerPrefs::SetInt(stored_keys::kInterStart, 1);
        PlayerPrefs::SetInt(stored_keys::kAdsShowingCount, c.counterBefore);
        WinLevelOne();
        Wait(1.5);
        Press("Menu/WinPopup/Panel/Continue");
        // A short look right after the press: the card has to come at once.
        Wait(0.2);
        Transform* card = CanvasManager::UIRectTrans()->Find("AlwaysOnTop/AdCard");
        const bool shown = card && card->gameObject().activeInHierarchy();
        EXPECT_EQ(shown, c.shown) << c.maxLevelPlayed << " played, counter " << c.counterBefore;
        // Showing the advert puts the counter back to 0; otherwise the win's increase stays, for
        // example 1 becoming 2 when 8 levels are open.
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAdsShowingCount), c.shown ? 0 : c.counterBefore + 1);
        game.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(LevelPopups, OutOfSpaceContinuesForTwoHundredFiftyCoinsOnlyWhenTheyAreThere) {
    struct Case {
        int coins;
        bool doublePress;
        int coinsAfter;
        GameState stateAfter;
    };
    // 250 is exactly enough and leaves 0. 600 would pay twice, so the double press must leave 350
    // and not 100. 249 is one short and changes nothing.
    for (const Case c : {Case{250, false, 0, GameState::Playing}, Case{600, true, 350, GameState::Playing},
                         Case{249, true, 249, GameState::OutOfSpace}}) {
        Start(9);
        data().SetCoin(c.coins);
        FillTheTray();
        Wait(0.5);
        const std::string playOn = "Menu/OutOfSpacePopup/Panel/PlayOn";
        ASSERT_TRUE(QueuePress(playOn));
        // Queued before the frame, so both presses arrive together. Its result is not needed.
        if (c.doublePress) QueuePress(playOn);
        Frame();
        Settle(1);
        EXPECT_EQ(data().Coin(), c.coinsAfter) << c.coins << " coins";
        EXPECT_EQ(state(), c.stateAfter) << c.coins << " coins";
        EXPECT_EQ(Shown(GlobalInfo::UIOutOfSpacePopup), c.stateAfter == GameState::OutOfSpace) << c.coins << " coins";
        // Taps follow the state: back on once play continues, still blocked while the card is
        // open.
        EXPECT_EQ(BoardTakesTaps(), c.stateAfter == GameState::Playing) << c.coins << " coins";
        EXPECT_EQ(Shown(GlobalInfo::UIInGameShopPopup), c.stateAfter == GameState::OutOfSpace)
            << c.coins << " coins: short of coins, the level's coin shop opens over the card";
        game.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(LevelPopups, GivingUpLeadsToOneLoseCardAndItsReplayCostsNoLife) {
    Start(9);
    FillTheTray();
    Wait(0.5);
    Press("Menu/OutOfSpacePopup/Panel/Close");
    Wait(0.5);
    ASSERT_TRUE(Shown(GlobalInfo::UIAreYouSurePopup));
    EXPECT_FALSE(BoardTakesTaps());
    // Sure and Escape in one frame: one give-up.
    ASSERT_TRUE(QueuePress("Menu/AreYouSurePopup/Panel/Sure"));
    // Escape joins the press on Sure in the same frame, so two answers to one question reach the
    // popup together.
    QueueEscape();
    Frame();
    Settle(1);
    EXPECT_EQ(state(), GameState::GameOver);
    EXPECT_TRUE(Shown(GlobalInfo::UILosePopup));
    // Counts the open menus, because Shown would be true for two lose cards as well as for one.
    EXPECT_EQ(CanvasManager::OpenedMenus(eUILayer::Menu).size(), 1u);
    // Read after the loss, so the comparison covers the replay alone.
    const int lives = data().Life();
    Press("Menu/LosePopup/Panel/Replay");
    Wait(3.5);
    EXPECT_EQ(state(), GameState::Playing);
    EXPECT_EQ(data().Life(), lives) << "the replay spends no life";
    EXPECT_TRUE(BoardTakesTaps()) << "the board takes taps again once it has flown in";
    EXPECT_EQ(data().CurLevelIndex(), 9);

    // Escape on the lose card goes back to the first screen.
    FillTheTray();
    Wait(0.5);
    Press("Menu/OutOfSpacePopup/Panel/Close");
    Wait(0.5);
    // Closing the question gives up just as Sure does: the lose card has to follow here too.
    Press("Menu/AreYouSurePopup/Panel/Close");
    Wait(1);
    ASSERT_TRUE(Shown(GlobalInfo::UILosePopup));
    QueueEscape();
    Frame();
    Settle(1);
    EXPECT_EQ(state(), GameState::Map);
    EXPECT_TRUE(Shown(GlobalInfo::UIMenuMain)) << "back on the map";
}

// Checks that blocked taps and the open pause popup go together through a resume and a pause in
// one frame, then tries the music switch and the quit with its broken heart.
TEST_F(LevelPopups, APauseAskedForWhileTheLastOneClosesLeavesTapsAsTheScreenShows) {
    Start(9);
    const std::string pause = "Canvas/TopPanelForNormalLevel/Content/PauseButton";
    Press(pause);
    Wait(0.5);
    ASSERT_TRUE(Shown(GlobalInfo::UIInGameSettingPopup));
    EXPECT_FALSE(BoardTakesTaps());
    // The music switch really switches, and each switch shows its off bar over its picture
    // only while its channel is off.
    auto shows = [](const std::string& path) {
        Transform* found = CanvasManager::UIRectTrans()->Find(path);
        // Active in the hierarchy, not merely by its own flag: a bar under a hidden parent is not
        // shown either.
        return found && found->gameObject().activeInHierarchy();
    };
    const std::string panel = "Popup/IngameSettingPopup/Panel/";
    EXPECT_FALSE(shows(panel + "Music/Off"));
    Press(panel + "Music");
    EXPECT_FALSE(SoundController::IsMusicOn());
    // The default is 1, so reading 0 proves that the switch was stored and not just changed in
    // memory.
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kIsMusicOn, 1), 0);
    // Looks at both switches with the music off: the bar may appear on Music alone, and the
    // pictures of both stay visible beneath.
    for (const char* sw : {"Sound", "Music"}) {
        const bool off = std::string(sw) == "Music";
        EXPECT_EQ(shows(panel + sw + "/Off"), off) << sw;
        EXPECT_TRUE(shows(panel + sw + "/Glyph")) << sw;
    }
    Press(panel + "Music");
    EXPECT_TRUE(SoundController::IsMusicOn());
    EXPECT_FALSE(shows(panel + "Music/Off"));
    // Resume and the pause button again in the same frame.
    ASSERT_TRUE(QueuePress("Popup/IngameSettingPopup/Panel/Resume"));
    // Whether this second press takes effect is left open, so its result is ignored; either
    // outcome is accepted by the check that follows.
    QueuePress(pause);
    Frame();
    Wait(0.5);
    // The rule that must hold whichever press wins: the board takes taps exactly when the pause
    // popup is not showing.
    EXPECT_EQ(BoardTakesTaps(), !Shown(GlobalInfo::UIInGameSettingPopup));
    CanvasManager::PopAllLayer(eUILayer::Popup);
    Frame();
    EXPECT_TRUE(BoardTakesTaps()) << "nothing open: the board takes taps";

    // Quit level: the heart breaks once, however often Quit and Escape come while it breaks.
    Press(pause);
    Wait(0.5);
    Press("Popup/IngameSettingPopup/Panel/Quit");
    Wait(0.5);
    ASSERT_TRUE(Shown(GlobalInfo::UIInGameQuitPopup));
    // Taken when the life for this start has already been spent. Quitting must neither return it
    // nor take another.
    const int lives = data().Life();
    ASSERT_TRUE(QueuePress("Popup/InGameQuitPopup/Panel/Quit"));
    Frame();
    // Unlike the double presses elsewhere, this comes a frame after the first Quit, when the heart
    // has begun to break. The button may be gone by then, so the result is ignored.
    QueuePress("Popup/InGameQuitPopup/Panel/Quit");
    QueueEscape();
    Frame();
    Settle(3);
    EXPECT_EQ(state(), GameState::Map) << "Escape while the heart broke did not take the player back to the level";
    EXPECT_EQ(data().Life(), lives) << "the life spent on the start is not given back";
    EXPECT_TRUE(Shown(GlobalInfo::UIMenuMain)) << "back on the map";
    EXPECT_FALSE(Shown(GlobalInfo::UIInGameQuitPopup));
}

TEST_F(LevelPopups, ABoosterIsSpentOnceAPressAndBoughtThreeAtATime) {
    // Level 7 teaches the undo: its lesson follows the first take, and its free use unlocks the button.
    Start(7);
    const std::string undo = "CanvasButtons/Boosters/UndoButton";
    // The undo needs a taken tile to put back, and this first take is also what brings up the
    // lesson.
    TapTile("tile_15");
    Wait(0.5);
    ASSERT_TRUE(TutorialManager::Current()) << "the undo lesson is on show";
    // The lesson is answered through a press area of its own below the button, not through the
    // button.
    Press(undo + "/LessonPress");
    Wait(1);
    EXPECT_EQ(data().NumberOfUndoBooster(), 2) << "the lesson's undo is free";
    // One left, as a player who has used one since would have.
    data().SetNumberOfUndoBooster(1);
    // The same tile can be tapped again because the lesson's undo returned it to the board.
    TapTile("tile_15");
    Wait(0.5);
    ASSERT_TRUE(QueuePress(undo));
    // With one undo left, a second press in the same frame must not be charged, and the count has
    // to end at 0.
    QueuePress(undo);
    Frame();
    Wait(1.5);
    EXPECT_EQ(data().NumberOfUndoBooster(), 0) << "one press, one undo";
    // The plus sign is a child of the button, looked up from it so that an inactive one is found
    // as well.
    Transform* plus = game->world.Find(undo)->transform().Find("Plus");
    ASSERT_TRUE(plus);
    EXPECT_TRUE(plus->gameObject().activeSelf()) << "none left: the plus sign";

    struct Case {
        int coins;
        int coinsAfter;
        int countAfter;
    };
    // An undo costs 40 coins; the popup sells three.
    for (const Case c : {Case{120, 0, 3}, Case{119, 119, 0}}) {
        data().SetNumberOfUndoBooster(0);
        data().SetCoin(c.coins);
        // With a count of 0 the booster button opens the purchase popup and does not undo.
        Press(undo);
        Wait(0.5);
        ASSERT_TRUE(Shown(GlobalInfo::UIBuyBoosterPopup)) << c.coins;
        Transform* price = CanvasManager::UIRectTrans()->Find("Popup/BuyBoosterPopup/Panel/Buy/Price");
        ASSERT_TRUE(price);
        EXPECT_EQ(price->gameObject().GetComponent<Text>()->text, "120");
        ASSERT_TRUE(QueuePress("Popup/BuyBoosterPopup/Panel/Buy"));
        QueuePress("Popup/BuyBoosterPopup/Panel/Buy");
        Frame();
        Wait(0.5);
        EXPECT_EQ(data().Coin(), c.coinsAfter) << c.coins;
        EXPECT_EQ(data().NumberOfUndoBooster(), c.countAfter) << c.coins;
        // The refused purchase may leave popups open, so the layer is cleared before the next
        // press on the bar.
        CanvasManager::PopAllLayer(eUILayer::Popup);
        Frame();
    }
    EXPECT_EQ(game->world.Find(undo + "/Count/Text")->GetComponent<Text>()->text, "3");
}

TEST_F(LevelPopups, TheBoosterBarStaysClearOfTheAdvertBanner) {
    Start(9, HouseAds());
    // The bar is a UI object, so its transform is a RectTransform; the cast gives access to its
    // anchored position.
    auto& bar = static_cast<RectTransform&>(game->world.Find("CanvasButtons/Boosters")->transform());
    ASSERT_TRUE(AdManager::instance->BannerPresent()) << "the house banner loads with the level";
    EXPECT_FLOAT_EQ(bar.anchoredPosition.y, AdManager::kBannerBarShift);
    auto trayOnScreen = [] {
        return Camera::main()->WorldToScreenPoint(GameManager::instance->bottomTileHolder->transform().position()).y;
    };
    // Measures on screen where gold tiles fly to. The holder's first child is that target, and it
    // must keep its height while the tray moves.
    auto coinTargetOnScreen = [] {
        const Transform& target = *GameManager::instance->goldTileHolder->transform().ChildAtPath({0});
        return Camera::main()->WorldToScreenPoint(target.position()).y;
    };
    // Both heights are measured with the banner up and compared after it is gone.
    const float trayRaised = trayOnScreen();
    const float coinTarget = coinTargetOnScreen();
    // Raises the event directly, so the layout is tested without unloading an advert.
    AdManager::OnBannerPresenceChanged.Invoke(false);
    Frame();
    EXPECT_NEAR(coinTargetOnScreen(), coinTarget, 0.5f) << "gold tiles fly to the top bar's coin either way";
    EXPECT_FLOAT_EQ(bar.anchoredPosition.y, 0);
    // The shift is given in canvas units and the tray is measured in pixels; the canvas scale
    // factor converts one into the other.
    const float pixelsPerUnit = bar.gameObject().GetComponentInParent<Canvas>()->scaleFactor();
    EXPECT_NEAR(trayRaised - trayOnScreen(), AdManager::kBannerBarShift * pixelsPerUnit, 0.5f)
        << "the tray rose with the bar, by the banner's height";
    AdManager::OnBannerPresenceChanged.Invoke(true);
    // Checked without a frame in between: the bar moves within the event. The value is set and not
    // added, so repeating the event cannot push the bar higher.
    EXPECT_FLOAT_EQ(bar.anchoredPosition.y, AdManager::kBannerBarShift) << "and up again, not twice as high";
}

TEST_F(LevelPopups, TheStoryStartShowsTheLevelsPicturesAndNoBlankOnes) {
    Start();
    GameManager& gm = *GameManager::instance;
    // These lists run in parallel: entry 0 of each describes level 5. Level 6 appears in none of
    // them and has nothing to show.
    gm.specialLevelNumbers = {5};
    gm.beforeImg = {std::make_shared<Sprite>()};
    gm.afterImg = {std::make_shared<Sprite>()};
    gm.specialLevelObjectives = {"Stop the catapult"};
    gm.specialLevelUsingTile = {TileType::normal};
    gm.attackTileSprite = std::make_shared<Sprite>();
    // The order matters: level 6 comes after level 5 so that pictures and text left from the
    // listed level would be noticed.
    for (const int level : {5, 6}) {
        CanvasManager::PopAllLayer(eUILayer::Popup);
        data().SetCurLevelIndex(level - 1);
        auto* popup = dynamic_cast<StartPopupforSpecial*>(CanvasManager::Push(GlobalInfo::UIStartPopupForSpecial));
        ASSERT_TRUE(popup);
        // Refreshes the card by hand before it is read, so the checks do not depend on its opening
        // animation.
        popup->UpdateUI();
        const bool listed = level == 5;
        // For an unlisted level the image is switched off; emptying its sprite alone could still
        // draw a blank area.
        EXPECT_EQ(popup->lvl_BeforeImg->enabled(), listed) << level;
        EXPECT_EQ(popup->lvl_AfterImg->enabled(), listed) << level;
        if (listed) {
            EXPECT_EQ(popup->lvl_BeforeImg->sprite, gm.beforeImg[0]);
        }
        for (const Ref<Image>& tile : popup->tilesUsedImg) {
            EXPECT_EQ(tile->enabled(), listed) << level;
            if (listed) {
                EXPECT_EQ(tile->sprite, gm.attackTileSprite);
            }
        }
        EXPECT_EQ(popup->levelObjectiveText->text, listed ? "Stop the catapult" : "")
            << level << ": the popup is reused; the last story does not stay on it";
        CanvasManager::PopSelf(*popup, false);
    }
}

// The example script of the popups, with the house ads on as the game ships: eight wins, a paid
// continue, giving up, a replay, the music switched off and the level quit.
TEST_F(LevelPopups, TheExampleScriptPlaysThroughWithTheShippedServices) {
    // The lookup passed in answers nothing for each name it is asked, so the settings come from
    // the shipped file and not from the machine the test runs on.
    std::string error;
    const std::optional<ServiceSettings> shipped = LoadServiceSettings(
        {fs::path(TILETRAIL_ASSETS_DIR) / kServicesFileName}, [](std::string_view) { return std::nullopt; }, error);
    ASSERT_TRUE(shipped) << error;
    std::ifstream file(fs::path(TILETRAIL_ASSETS_DIR).parent_path() / "scripts/examples/level_popups.txt");
    const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as an empty text, which would otherwise play as a
    // script with nothing to fail.
    ASSERT_FALSE(script.empty());
    GameServices services;
    services.ads = shipped->ads;
    game = std::make_unique<GameStart>(dir, script, std::nullopt, services);
    // Runs for the sum of the script's waits plus 5 s, so that commands which take a frame
    // themselves still finish.
    game->Play(ScriptPlayer::TotalWait(game->player->commands) + 5);
    ASSERT_TRUE(game->player->finished());
    EXPECT_EQ(game->player->failure(), "");
    // Starts from 200 coins; eight first wins pay 20 each, and one continue costs 250, which
    // leaves 110.
    EXPECT_EQ(data().Coin(), 200 + 8 * 20 - 250);
    EXPECT_EQ(data().Life(), 4) << "level 9's start took a life that no win gave back";
    EXPECT_EQ(data().MaxLevelPlayed(), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kIsMusicOn, 1), 0);
    EXPECT_EQ(state(), GameState::Map);
}

// Uses Escape twice: the first closes the start card, the second asks whether to quit. Each is
// released by Settle, so the second counts as a new press.
TEST_F(LevelPopups, EscapeOnTheFirstScreenAsksBeforeTheGameEndsAndQuittingSavesFirst) {
    Start();
    QueueEscape();
    Frame();
    Settle(0.5);
    EXPECT_FALSE(Shown(GlobalInfo::UIStartPopup)) << "Escape closes the start card over the map";
    EXPECT_FALSE(Shown(GlobalInfo::UIGlobalGameQuitPopup));
    QueueEscape();
    Frame();
    Settle(0.5);
    ASSERT_TRUE(Shown(GlobalInfo::UIGlobalGameQuitPopup)) << "Escape on the map asks before the game ends";
    // The window's close button while the question is up asks nothing more.
    game->world.SendQuitRequestedByUser();
    Frame();
    // One popup means the window's request did not stack a second question, and QuitRequested
    // stays false until the player confirms.
    EXPECT_EQ(CanvasManager::OpenedMenus(eUILayer::Popup).size(), 1u);
    EXPECT_FALSE(game->world.QuitRequested());

    // Changed just before quitting, so finding this value on disk shows that the save was made on
    // the way out.
    data().SetCoin(345);
    Press("Popup/GlobalGameQuitPopup/Panel/Quit");
    EXPECT_TRUE(game->world.QuitRequested());
    // A second store reads the file afresh; asking the game's own store would show what is in
    // memory, not what was written.
    SettingsStore onDisk(dir / "settings.json");
    onDisk.Load();
    // The record is kept as JSON text under one key, so the coin entry is searched for as text.
    EXPECT_NE(onDisk.GetString("GameData").find("\"Coin\":345"), std::string::npos) << onDisk.GetString("GameData");
}

// Raised over the banner, every shipped board still lies under the top bar's picture (the bar is
// 150 canvas units high, its picture 14 units in from each edge).
TEST_F(LevelPopups, EveryBoardStaysUnderTheTopBarWhileTheBannerShows) {
    Start(1, HouseAds());
    ASSERT_TRUE(AdManager::instance->BannerPresent());
    const Canvas& ui = *CanvasManager::UIRectTrans()->gameObject().GetComponentInParent<Canvas>();
    // 150 less the 14 units at the picture's lower edge leaves 136 canvas units, converted to
    // pixels to compare with the drawn corners.
    const float topBarBottom = (150 - 14) * ui.scaleFactor();
    // Every hand-made and kept board, then every 25th generated one and the last: the generator
    // keeps each board within the same height on screen, so a sample of its runs shows a fault.
    const int levels = static_cast<int>(LevelHolderAsset().holder.totalLevelObject.size());
    // Levels 1 to 52 are taken one by one, then 53, 78, 103 and so on, and the last. With 52
    // levels or fewer the later steps add nothing.
    std::vector<int> sample;
    for (int number = 1; number <= std::min(levels, 52); ++number) sample.push_back(number);
    for (int number = 53; number < levels; number += 25) sample.push_back(number);
    if (levels > 52) sample.push_back(levels);
    for (const int number : sample) {
        GameManager::instance->ReloadAllData();
        // Loads by index, so the level's number less one, onto a board that ReloadAllData has
        // emptied.
        LevelManager::Instance->LoadLevel(number - 1);
        // Long enough for the slide to end, so the tiles are measured where they come to rest.
        Wait(1.6);
        // Begins far below any screen and is lowered by min: y grows downwards here, so the
        // smallest y belongs to the highest corner of a tile.
        float highest = 1e9f;
        for (const DrawCommand& c : game->backend.Capture().commands)
            if (c.sprite && c.sprite->name.rfind("TileBody", 0) == 0)
                for (const Vec2 corner : c.corners) highest = std::min(highest, corner.y);
        // The highest corner must lie at or below the lower edge of the bar's picture, which with
        // y growing downwards means greater or equal.
        EXPECT_GE(highest, topBarBottom) << "level " << number;
    }
}

}  // namespace
}  // namespace tt
