/*
 * Exercises the saved game record from both sides: the values held by the GameData object and the
 * JSON text that reaches PlayerPrefs. A SettingsStore has to be active before a GameData is
 * created, because the object loads its record on creation; tests that need a particular record
 * therefore store its text first. Changes made through calls such as SetLife or UnlockLevel can be
 * read back from the stored JSON straight afterwards. The last test uses a store backed by a file
 * and plays several starts over it.
 */
#include "flow/game_data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Counts the raises of a class-wide event for the life of a test, and detaches after it.
template <class... Args>
class EventProbe {
public:
    // The listener captures this, so the probe must stay at one address while attached; that is
    // why copying is deleted and the destructor removes the listener by its id.
    explicit EventProbe(UiEvent<Args...>& event) : m_event(event) {
        m_id = event.AddListener([this](Args... args) {
            ++count;
            // The comma fold yields the argument itself when there is exactly one. For an event
            // without arguments the branch is discarded at compile time and last stays empty.
            if constexpr (sizeof...(Args) == 1) last = (args, ...);
        });
    }
    ~EventProbe() { m_event.RemoveListener(m_id); }
    EventProbe(const EventProbe&) = delete;
    EventProbe& operator=(const EventProbe&) = delete;

    int count = 0;
    // Empty until a one-argument event is raised. An empty optional equals neither true nor false,
    // so comparing it with an expected bool also fails if the event never came.
    std::optional<bool> last;

private:
    // Held by reference, so the event must outlive the probe; the class-wide events of GameData
    // do.
    UiEvent<Args...>& m_event;
    typename UiEvent<Args...>::ListenerId m_id = 0;
};

// Gives each test its own store, so no record carries over from one test to the next. The store is
// made active once the members exist, and deactivated before they are destroyed, so the active
// pointer never outlives the store it names.
class GameDataTest : public ::testing::Test {
protected:
    GameDataTest() { SettingsStore::SetActive(&m_store); }
    ~GameDataTest() override { SettingsStore::SetActive(nullptr); }

    // A GameData object as the game scene creates it: it loads the record on creation.
    GameData& CreateGameData() { return GameObject::Create("GameData").AddComponent<GameData>(); }

    // Reads the text back through PlayerPrefs instead of asking the object, so a change that was
    // not saved shows up as a failure. Parsing throws if no valid JSON is stored, so something
    // must have saved first.
    static Json StoredRecord() { return Json::parse(PlayerPrefs::GetString(stored_keys::kGameData)); }

    SettingsStore m_store;
    test::TestWorld m_world;
};

TEST_F(GameDataTest, FreshInstallStartsANewGameAndTheFirstRunGrantsItsGifts) {
    GameData& data = CreateGameData();
    EXPECT_EQ(GameData::Instance(), &data);
    EXPECT_EQ(data.Life(), 5);
    EXPECT_EQ(data.Coin(), 0);
    EXPECT_EQ(data.NumOfAdsSpin(), 1);
    EXPECT_EQ(data.Data.UnlockAtUndoBooster, 7);
    EXPECT_EQ(data.Data.UnlockAtShuffleBooster, 14);
    EXPECT_EQ(data.Data.UnlockAtHintBooster, 19);
    ASSERT_EQ(data.Data.Levels.size(), 300u);
    EXPECT_TRUE(data.Data.Levels[0].IsOpen);
    for (size_t i = 1; i < data.Data.Levels.size(); ++i) EXPECT_FALSE(data.Data.Levels[i].IsOpen) << "entry " << i;
    EXPECT_FALSE(PlayerPrefs::HasKey(stored_keys::kGameData)) << "loading alone writes nothing";

    // Attached after creation, so the count covers FirstTimeInstall alone: its gifts of coins and
    // boosters together raise the coin event once.
    EventProbe<> coinChanged(GameData::OnCoinChanged);
    data.FirstTimeInstall();
    EXPECT_EQ(coinChanged.count, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kFirstTimeInstall), 1);
    EXPECT_EQ(PlayerPrefs::GetString(stored_keys::kCharacterName), "Zavodid Izevir");
    EXPECT_EQ(PlayerPrefs::GetString("is0CharacterLocked"), "Zavodid Izevir");
    EXPECT_EQ(PlayerPrefs::GetString("is0CharacterPurchased"), "Zavodid Izevir");
    const Json stored = StoredRecord();
    EXPECT_EQ(stored["Coin"], 200);
    EXPECT_EQ(stored["NumberOfHintBooster"], 2);
    EXPECT_EQ(stored["NumberOfShuffleBooster"], 2);
    EXPECT_EQ(stored["NumberOfUndoBooster"], 2);
    EXPECT_EQ(stored["Levels"].size(), 300u);
}

TEST_F(GameDataTest, LifeIsClampedAndSaysWhenTheCountdownRestarts) {
    struct Case {
        int before;
        bool countdownFlagged;
        int assigned;
        int stored;
        bool restart;
    };
    // Restart is expected when the countdown flag is set, or when the clamped value drops below a
    // full 5. Assigning 7 at 5 clamps to 5, so lives stay full and nothing restarts; assigning -1
    // at 5 clamps to 0 and does restart; assigning -3 at 2 also gives 0, but lives were not full
    // before, so it does not.
    const Case cases[] = {
        {5, false, 7, 5, false},  // over the cap
        {5, false, 4, 4, true},   // leaving full lives starts the countdown afresh
        {4, false, 3, 3, false},
        {4, true, 3, 3, true},    // the countdown's own change
        {5, false, 5, 5, false},
        {2, false, -3, 0, false},
        {5, false, -1, 0, true},
        {4, true, 5, 5, true},
    };
    GameData& data = CreateGameData();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << " assign " << c.assigned
                                        << (c.countdownFlagged ? " (countdown)" : ""));
        // Set on the data directly, since SetLife would raise the event and use up the flag. Both
        // inputs are set for each case because one GameData serves the whole table.
        data.Data.Life = c.before;
        data.IsCountDownChangedLife = c.countdownFlagged;
        // Made anew in each pass, so the count starts from 0 and the previous listener is already
        // detached.
        EventProbe<bool> lifeChanged(GameData::OnLifeChanged);
        data.SetLife(c.assigned);
        EXPECT_EQ(data.Life(), c.stored);
        EXPECT_EQ(StoredRecord()["Life"], c.stored);
        EXPECT_EQ(lifeChanged.count, 1);
        EXPECT_EQ(lifeChanged.last, c.restart);
        EXPECT_FALSE(data.IsCountDownChangedLife) << "the flag is used up by one change";
    }
}

TEST_F(GameDataTest, UnlockingTheLastLevelRaisesMaxLevelPlayedButOpensNothing) {
    GameData& data = CreateGameData();
    EventProbe<> unlocked(GameData::OnUnlockLevel);
    // 299 is the index of the last of the 300 entries. The highest level still rises to 300, but
    // no entry opens and no unlock event is raised.
    data.UnlockLevel(299);
    EXPECT_EQ(data.MaxLevelPlayed(), 300);
    EXPECT_EQ(StoredRecord()["MaxLevelPlayed"], 300);
    EXPECT_EQ(unlocked.count, 0);
    for (size_t i = 1; i < data.Data.Levels.size(); ++i) EXPECT_FALSE(data.Data.Levels[i].IsOpen) << "entry " << i;
}

TEST_F(GameDataTest, WinningLevelThreeOpensTheNextEntryOnce) {
    GameData& data = CreateGameData();
    data.SetMaxLevelPlayed(3);
    // Level numbers start at 1 and entries at 0, so level 3 is Levels[2]. Opening the entries
    // directly raises no event and leaves the probe below to count the win alone.
    data.Data.Levels[1].IsOpen = data.Data.Levels[2].IsOpen = true;
    EventProbe<> unlocked(GameData::OnUnlockLevel);

    // What the win state does for level number 3.
    data.UnlockLevel(3);
    // Takes the entry index, while UnlockLevel above takes the level number: 3 opens Levels[3],
    // the entry of level 4, and 2 completes Levels[2], the level just won.
    data.SetComplete(2);
    EXPECT_EQ(data.MaxLevelPlayed(), 4);
    EXPECT_TRUE(data.Data.Levels[3].IsOpen);
    EXPECT_FALSE(data.Data.Levels[4].IsOpen);
    EXPECT_TRUE(data.Data.Levels[2].IsCompleted);
    EXPECT_FALSE(data.Data.Levels[3].IsCompleted);
    EXPECT_EQ(unlocked.count, 1);
    const Json stored = StoredRecord();
    EXPECT_EQ(stored["MaxLevelPlayed"], 4);
    EXPECT_EQ(stored["Levels"][3]["IsOpen"], true);
    EXPECT_EQ(stored["Levels"][2]["IsCompleted"], true);

    data.UnlockLevel(3);
    EXPECT_EQ(unlocked.count, 1) << "an open entry is not opened again";
}

TEST_F(GameDataTest, LevelEntriesKeepTheBestAndRejectIndexesOutsideTheList) {
    GameData& data = CreateGameData();
    data.SetStar(4, 2, 900);
    // Star and score are kept as separate maxima: the worse star count leaves 2 standing, while
    // the better score replaces 900 with 1200.
    data.SetStar(4, 1, 1200);
    EXPECT_EQ(data.Data.Levels[4].Star, 2);
    EXPECT_EQ(data.Data.Levels[4].Score, 1200);
    data.UpdateStar(4, 1);
    EXPECT_EQ(data.Data.Levels[4].Star, 2);
    data.UpdateStar(4, 3);
    EXPECT_EQ(StoredRecord()["Levels"][4]["Star"], 3);
    // The last entry is inside the list, so this does not throw, but its star count is expected to
    // stay at 0.
    data.UpdateStar(299, 3);
    EXPECT_EQ(data.Data.Levels[299].Star, 0);

    // 300 is one past the last entry and -1 lies before the first, so both ends of the range are
    // covered.
    EXPECT_THROW(data.SetStar(300, 1, 1), std::out_of_range);
    EXPECT_THROW(data.SetComplete(-1), std::out_of_range);
    EXPECT_THROW((void)data.IsUnlocked(300), std::out_of_range);
    EXPECT_THROW((void)data.IsCompleted(300), std::out_of_range);
}

TEST_F(GameDataTest, BoostersUnlockFromTheirLevelNumbers) {
    GameData& data = CreateGameData();
    struct Case {
        int curLevel;
        bool undo, shuffle, hint;
    };
    // The thresholds are inclusive and compared with the current level index: 6 unlocks nothing, 7
    // already unlocks undo, and 14 and 19 add shuffle and hint.
    for (const Case c : {Case{6, false, false, false}, Case{7, true, false, false}, Case{14, true, true, false},
                         Case{19, true, true, true}}) {
        data.SetCurLevelIndex(c.curLevel);
        EXPECT_EQ(data.isUndoBoosterUnlock(), c.undo) << c.curLevel;
        EXPECT_EQ(data.isShuffleBoosterUnlock(), c.shuffle) << c.curLevel;
        EXPECT_EQ(data.isHintBoosterUnlock(), c.hint) << c.curLevel;
    }
    // Relies on the loop's last case having left the index at 19; the level shown is one higher.
    EXPECT_EQ(data.CurLevelView(), 20);
}

TEST_F(GameDataTest, DoneTutorialsAreListedOnce) {
    GameData& data = CreateGameData();
    const auto level21 = static_cast<TutorialState>(2);
    EXPECT_FALSE(data.IsDoneTutorialState(level21));
    data.AddDoneTutorial(level21);
    // The repeated call must not add a second 2 to the list, which is stored as plain numbers in
    // the order they were added.
    data.AddDoneTutorial(level21);
    data.AddDoneTutorial(static_cast<TutorialState>(8));
    EXPECT_TRUE(data.IsDoneTutorialState(level21));
    EXPECT_EQ(StoredRecord()["TutorialDoneState"], Json::parse("[2, 8]"));
}

TEST_F(GameDataTest, UnknownLessonsInTheRecordAreKeptAndIgnored) {
    // A record from a later version names a lesson this one does not know (42).
    PlayerPrefs::SetString(stored_keys::kGameData, R"({"TutorialDoneState": [0, 42, 9]})");
    GameData& data = CreateGameData();
    EXPECT_TRUE(data.IsDoneTutorialState(static_cast<TutorialState>(0)));
    EXPECT_TRUE(data.IsDoneTutorialState(static_cast<TutorialState>(9)));
    EXPECT_FALSE(data.IsDoneTutorialState(static_cast<TutorialState>(5)));
    // The new lesson goes after the loaded ones, so the list keeps its order with 42 still in
    // place.
    data.AddDoneTutorial(static_cast<TutorialState>(5));
    EXPECT_EQ(StoredRecord()["TutorialDoneState"], Json::parse("[0, 42, 9, 5]")) << "the unknown one is written back";
}

TEST_F(GameDataTest, RecordMembersAreWrittenInTheirListedOrder) {
    GameData& data = CreateGameData();
    // Needed because loading a fresh game writes nothing, and there would be no record to parse.
    data.Save();
    std::vector<std::string> members;
    // A named value, because items() refers to the JSON it was called on and a temporary would be
    // gone before the loop ran. The ordered JSON type keeps members as they stand in the text; the
    // default one would sort them by name and hide their written order.
    const Json stored = StoredRecord();
    for (const auto& item : stored.items()) members.push_back(item.key());
    EXPECT_EQ(members, (std::vector<std::string>{
                           "Life", "Coin", "CurLevel", "MaxLevelPlayed", "AmountOfAdsSpin", "CountStars",
                           "NumFreeSpin", "OldLevel", "IsFirstUseSpin", "NumberOfHintBooster",
                           "NumberOfShuffleBooster", "NumberOfUndoBooster", "UnlockAtHintBooster",
                           "UnlockAtShuffleBooster", "UnlockAtUndoBooster", "TutorialDoneState", "Levels",
                           "UnLimitLive"}));
    EXPECT_EQ(stored["Levels"][0].dump(), R"({"IsOpen":true,"Star":0,"Score":0,"IsCompleted":false})");
    EXPECT_EQ(stored["UnLimitLive"], false);
}

TEST_F(GameDataTest, RecordWithBadMembersKeepsTheGoodOnes) {
    PlayerPrefs::SetString(stored_keys::kGameData, R"({"Life": 3, "Coin": "lots", "MaxLevelPlayed": 12,
        "Levels": [{"IsOpen": true, "Star": 2, "Score": 10, "IsCompleted": true}, 7,
                   {"IsOpen": true, "Star": 1.5, "Score": 4, "IsCompleted": false}]})");
    // Started before the object is created, since the complaints are logged while it loads.
    LogCapture log;
    GameData& data = CreateGameData();
    EXPECT_EQ(data.Life(), 3);
    EXPECT_EQ(data.MaxLevelPlayed(), 12);
    EXPECT_EQ(data.Coin(), 0);
    EXPECT_EQ(data.NumOfAdsSpin(), 1);
    // The three entries given are filled up to the full 300. The bare 7 still takes up position 1,
    // with default values, so the entry after it stays at index 2.
    ASSERT_EQ(data.Data.Levels.size(), 300u);
    EXPECT_EQ(data.Data.Levels[0].Star, 2);
    EXPECT_TRUE(data.Data.Levels[0].IsCompleted);
    EXPECT_FALSE(data.Data.Levels[1].IsOpen);
    EXPECT_TRUE(data.Data.Levels[2].IsOpen);
    // Bad values are dropped one member at a time: 1.5 is no whole star count and falls back to 0,
    // while the score of 4 beside it is kept.
    EXPECT_EQ(data.Data.Levels[2].Star, 0);
    EXPECT_EQ(data.Data.Levels[2].Score, 4);
    EXPECT_TRUE(log.Contains("GameData")) << log.Text();
    EXPECT_TRUE(log.Contains("Coin")) << log.Text();
    EXPECT_TRUE(log.Contains("Levels[2].Star")) << log.Text();
    // A record that parses is repaired in place; setting the text aside is for records that cannot
    // be used at all.
    EXPECT_FALSE(PlayerPrefs::HasKey(stored_keys::GameDataUnreadable(1)));
}

TEST_F(GameDataTest, UnreadableRecordIsKeptAsideAndANewGameStarts) {
    // The closing brace is missing, so the whole text fails to parse and even its well-formed
    // members are not taken over.
    const std::string broken = R"({"Life": 2, "Coin": 4500, "MaxLevelPlayed": 88)";
    PlayerPrefs::SetString(stored_keys::kGameData, broken);
    {
        // Each start has its own capture, so the error counts of one do not run into the next.
        LogCapture log;
        GameData& data = CreateGameData();
        EXPECT_EQ(data.Coin(), 0);
        EXPECT_EQ(data.Life(), 5);
        EXPECT_EQ(data.Data.Levels.size(), 300u);
        EXPECT_EQ(PlayerPrefs::GetString("GameData_unreadable"), broken);
        // No setter has been called yet, so the replacement was written by loading itself, unlike
        // on a fresh install.
        EXPECT_EQ(StoredRecord()["Life"], 5) << "the new record replaces the unreadable text";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("GameData_unreadable")) << log.Text();
    }
    {
        LogCapture log;
        CreateGameData().SetCoin(10);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the next start reads the new record";
        EXPECT_FALSE(PlayerPrefs::HasKey("GameData_unreadable_2"));
    }
    EXPECT_EQ(PlayerPrefs::GetString("GameData_unreadable"), broken) << "saving the new game keeps the old text";

    // A later bad record does not overwrite the one kept aside.
    PlayerPrefs::SetString(stored_keys::kGameData, "[1, 2]");
    // The text stored just above is valid JSON but an array, not an object, so it counts as
    // unreadable too. The first name is taken, so it goes under the one ending in 2.
    LogCapture log;
    CreateGameData();
    EXPECT_EQ(PlayerPrefs::GetString("GameData_unreadable"), broken);
    EXPECT_EQ(PlayerPrefs::GetString("GameData_unreadable_2"), "[1, 2]");
    EXPECT_TRUE(log.Contains("GameData_unreadable_2")) << log.Text();
}

TEST(GameDataFileTest, RecordSurvivesTheSettingsFileOnDisk) {
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal below clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("tiletrail-gamedata-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    // Outlives the first block, so the second start can compare its whole loaded record with what
    // the first one held.
    Json written;
    {
        SettingsStore store(file);
        store.Load();
        SettingsStore::SetActive(&store);
        test::TestWorld world;
        GameData& data = GameObject::Create("GameData").AddComponent<GameData>();
        data.FirstTimeInstall();
        data.SetLife(3);
        data.UnlockLevel(1);
        data.SetStar(0, 3, 1500);
        data.AddDoneTutorial(static_cast<TutorialState>(0));
        data.SetIsUnLimitLive(true);
        written = ToJson(data.Data);
        ASSERT_TRUE(store.Save());
        // The store is local to this block, so it must stop being the active one before it is
        // destroyed.
        SettingsStore::SetActive(nullptr);
    }
    {
        SettingsStore store(file);
        store.Load();
        SettingsStore::SetActive(&store);
        test::TestWorld world;
        GameData& data = GameObject::Create("GameData").AddComponent<GameData>();
        EXPECT_EQ(ToJson(data.Data), written);
        EXPECT_EQ(data.Life(), 3);
        EXPECT_EQ(data.Coin(), 200);
        EXPECT_TRUE(data.Data.Levels[1].IsOpen);
        EXPECT_EQ(PlayerPrefs::GetString(stored_keys::kCharacterName), "Zavodid Izevir");

        // Damaged in the file: kept aside and replaced on disk at once, with no save to wait for.
        PlayerPrefs::SetString(stored_keys::kGameData, "{\"Life\": 3, \"Coin\"");
        // Puts the damaged text in the file, so that the file must change again for the checks in
        // the last block to pass.
        ASSERT_TRUE(store.Save());
        LogCapture log;
        // Creating another object loads the damaged record. No Save follows here, so whatever the
        // next block finds was put on disk by the load.
        GameObject::Create("GameData").AddComponent<GameData>();
        SettingsStore::SetActive(nullptr);
    }
    {
        // Reads the file with no GameData created, since creating one could itself alter the
        // record being checked.
        SettingsStore store(file);
        store.Load();
        EXPECT_EQ(store.GetString("GameData_unreadable"), "{\"Life\": 3, \"Coin\"");
        // 0 and not 200, because the replacement is a new game on which FirstTimeInstall has not
        // run.
        EXPECT_EQ(Json::parse(store.GetString(stored_keys::kGameData))["Coin"], 0);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tt
