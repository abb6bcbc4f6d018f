/*
 * Runs the settings store against real files: values are set, saved and read back by a second
 * store, and the folder is then looked at directly. Many tests first put something damaged,
 * half-written or of the wrong kind where the store keeps its file, backup or temporary names, and
 * check what Load recovers, what it moves aside and what it logs. Time is driven by hand, through
 * Tick or a test world's frames, so delayed saves and retries need no real waiting. The names of
 * files moved aside come from the local clock, which those tests fix beforehand. The last test
 * goes through PlayerPrefs, which forwards to whichever store is active.
 */
#include "platform/settings_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_clock.hpp"
#include "platform/log.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep runs side by side out of each other's files.
        m_dir = fs::temp_directory_path() /
                ("tiletrail-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // The clock override outlives a test unless it is taken back, and a later test would then
        // see the fixed time.
        LocalClock::Override(std::nullopt);
        fs::remove_all(m_dir);
    }

    fs::path File() const { return m_dir / "settings.json"; }
    fs::path Companion(const std::string& suffix) const { return m_dir / ("settings.json" + suffix); }

    // The stream is a temporary, so the text is flushed and the file closed by the end of the
    // statement, before a store looks at it.
    static void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // A file that cannot be opened reads as empty text, so comparing with text that is not empty
    // also proves that the file is there.
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Takes the whole folder away for a while: every write fails, even for root, until it is back.
    fs::path Away() const { return fs::path(m_dir.string() + ".away"); }
    // Call BringFolderBack before the test ends, since TearDown removes only m_dir and not the
    // renamed folder.
    void TakeFolderAway() const { fs::rename(m_dir, Away()); }
    void BringFolderBack() const { fs::rename(Away(), m_dir); }

    fs::path m_dir;
};

// The first store is gone before the second one loads, so whatever the second returns has come
// from the file.
TEST_F(SettingsStoreTest, ValuesSurviveTheDiskInTheirKinds) {
    {
        SettingsStore store(File());
        store.Load();
        store.SetInt("Coin", 250);
        store.SetInt("Low", INT_MIN);
        store.SetInt("High", INT_MAX);
        // In the raw literal \" and \n are two characters each, so quotes and backslashes must be
        // escaped on writing and restored on reading.
        store.SetString("GameData", R"({"Coin":250,"name":"Ünïcode \"quoted\"\n"})");
        store.SetString("Empty", "");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    SettingsStore reread(File());
    reread.Load();
    EXPECT_EQ(reread.GetInt("Coin"), 250);
    EXPECT_EQ(reread.GetInt("Low"), INT_MIN);
    EXPECT_EQ(reread.GetInt("High"), INT_MAX);
    EXPECT_EQ(reread.GetString("GameData"), R"({"Coin":250,"name":"Ünïcode \"quoted\"\n"})");
    // HasKey and the default together tell a stored empty string from a key that is not there.
    EXPECT_TRUE(reread.HasKey("Empty"));
    EXPECT_EQ(reread.GetString("Empty", "default"), "");
    EXPECT_FALSE(reread.HasKey("Gone"));
    // Asking for the wrong kind gives the caller's default; the number is not turned into text,
    // nor the text into a number.
    EXPECT_EQ(reread.GetString("Coin", "default"), "default");
    EXPECT_EQ(reread.GetInt("GameData", -1), -1);
    EXPECT_FALSE(reread.IsDirty());
}

TEST_F(SettingsStoreTest, AKeyHoldsOneKindAtATime) {
    SettingsStore store;
    store.SetInt("k", 5);
    store.SetString("k", "five");
    // Setting a string replaces the number under the same key, so the integer read falls back to
    // its default.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
    store.SetInt("k", 6);
    EXPECT_EQ(store.GetInt("k"), 6);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("k"));
    // A memory-only store has nowhere to write and says so by succeeding without a file.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.File().empty());
}

TEST_F(SettingsStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    SettingsStore store(File());
    store.Load();
    // With nothing changed, Save reports success and does not even create the file.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(File()));

    store.SetInt("Coin", 3);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(fs::exists(File()));

    // A file removed behind the store's back stays removed until there is something new to write.
    fs::remove(File());
    // Setting the value already held, or deleting an absent key, is no change. Were either to mark
    // the store dirty, the Save below would bring the file back.
    store.SetInt("Coin", 3);
    store.DeleteKey("NotThere");
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(File()));
}

// The web build copies the data folder to the browser's storage from this hook: it must follow
// every write that reached the file, and only those.
TEST_F(SettingsStoreTest, TheSavedHookFollowsEveryWriteThatReachedTheFile) {
    SettingsStore store(File());
    store.Load();
    int saved = 0;
    store.OnSaved([&] { ++saved; });
    // Save returns true here without writing, so its result alone does not say whether the hook
    // ran.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(saved, 0) << "nothing to write";

    store.SetInt("Coin", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(saved, 1);
    store.SetInt("Coin", 4);
    store.Tick(SettingsStore::kSaveDelaySeconds + 0.1);
    EXPECT_EQ(saved, 2) << "the delayed write of Tick counts too";

    // A folder that has gone away takes no write: no call.
    store.SetInt("Coin", 5);
    // The value 5 stays pending while the folder is gone. Once the folder exists again, the same
    // change is written without being set anew, and the hook runs for that write.
    fs::remove_all(m_dir);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(saved, 2);
    fs::create_directories(m_dir);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(saved, 3);
}

TEST_F(SettingsStoreTest, TickWritesOnceDirtyForASecond) {
    struct Case {
        const char* name;
        std::vector<double> steps;  // real time per frame; a change is made before the first one
        bool changeAgainAfterFirstStep;
        bool written;
    };
    // The sums lie close around one second: 59/60 is about 0.983 and must not write, while ten
    // times 0.1 falls just short of 1.0 and must, so the comparison needs a little slack. In the
    // last case 0.5 + 0.51 = 1.01 counts from the first change; a wait restarted by the second
    // change would have reached only 0.51.
    const Case cases[] = {
        {"just before", {0.99}, false, false},
        {"just after", {1.01}, false, true},
        // Ten steps of 0.1 s add up to slightly less than 1.0 in floating point.
        {"ten frames of 0.1 s", std::vector<double>(10, 0.1), false, true},
        {"59 frames of 1/60 s", std::vector<double>(59, 1.0 / 60.0), false, false},
        {"a later change does not put the write off", {0.5, 0.51}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the file of the case before must go or it would pass for a
        // write of this one.
        fs::remove(File());
        SettingsStore store(File());
        store.SetInt("Coin", 1);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            store.Tick(c.steps[i]);
            if (i == 0 && c.changeAgainAfterFirstStep) store.SetInt("Coin", 2);
        }
        EXPECT_EQ(fs::exists(File()), c.written);
        EXPECT_EQ(store.IsDirty(), !c.written);
    }
}

TEST_F(SettingsStoreTest, NothingLeftUnderATemporaryNameBlocksOrRedirectsAWrite) {
    enum class Kind { File, Fifo, Folder, Link };
    struct Case {
        const char* name;
        Kind kind;
        const char* suffix;
    };
    const Case cases[] = {
        {"a half-written file", Kind::File, ".tmp"},
        {"a half-written backup", Kind::File, ".bak.tmp"},
        {"a file of a write killed under a fresh name", Kind::File, ".tmp-k1ll3d"},
        {"a FIFO", Kind::Fifo, ".tmp"},
        {"a FIFO for the backup", Kind::Fifo, ".bak.tmp"},
        {"a folder", Kind::Folder, ".tmp"},
        {"a link out of the folder", Kind::Link, ".tmp"},
        {"a link for the backup", Kind::Link, ".bak.tmp"},
    };
    // This file lies beside the test folder, as the target of the links. Clearing m_dir does not
    // touch it, so it is removed separately at the end.
    const fs::path outside = fs::path(m_dir.string() + "-outside");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        WriteText(outside, "not the game's");
        {
            SettingsStore store(File());
            store.SetInt("Coin", 7);
            // A good file with Coin 7 comes first, so the load below must return 7 whatever else
            // lies in the folder.
            ASSERT_TRUE(store.Save());
        }
        const fs::path leftover = Companion(c.suffix);
        switch (c.kind) {
            // The leftover names another value, 99, so a store that read it instead of the real
            // file would be noticed.
            case Kind::File: WriteText(leftover, R"({"Coin": 99, "half-writ)"); break;
            // Opening a FIFO for writing normally blocks until there is a reader, so a store that
            // simply opened its temporary name could hang here.
            case Kind::Fifo: ASSERT_EQ(::mkfifo(leftover.c_str(), 0644), 0); break;
            case Kind::Folder: fs::create_directories(leftover / "inside"); break;
            // Writing through this link would change the outside file, whose text is compared
            // after the saves.
            case Kind::Link: fs::create_symlink(outside, leftover); break;
        }
        LogCapture log;
        SettingsStore store(File());
        store.Load();
        EXPECT_EQ(store.GetInt("Coin"), 7);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
        EXPECT_TRUE(log.Contains(leftover.string())) << "one line names what was cleared: " << log.Text();
        std::error_code ec;
        // symlink_status looks at the entry itself, so a link left behind is found as a link and
        // not followed to its target.
        EXPECT_EQ(fs::symlink_status(leftover, ec).type(), fs::file_type::not_found);
        if (c.kind == Kind::Folder) {
            const std::vector<std::string> names = Names();
            const bool keptAside = std::ranges::any_of(names, [](const std::string& name) {
                return name.starts_with("settings.json.leftover-");
            });
            EXPECT_TRUE(keptAside) << "a folder is moved aside, not deleted";
        }

        // Both saves replace an existing file, so the backup is written as well and the temporary
        // names of both are put to use.
        store.SetInt("Coin", 8);
        store.SetInt("Coin", 9);
        ASSERT_TRUE(store.Save());
        store.SetInt("Coin", 10);
        ASSERT_TRUE(store.Save());
        SettingsStore reread(File());
        reread.Load();
        EXPECT_EQ(reread.GetInt("Coin"), 10);
        EXPECT_EQ(ReadText(outside), "not the game's") << "nothing outside the folder is written";
        for (const std::string& name : Names())
            EXPECT_FALSE(name.starts_with("settings.json.tmp") || name.starts_with("settings.json.bak.tmp")) << name;
    }
    fs::remove(outside);
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheOldFileAndStaysDirtyUntilItSucceeds) {
    SettingsStore store(File());
    store.SetInt("Coin", 1);
    ASSERT_TRUE(store.Save());

    TakeFolderAway();
    store.SetInt("Coin", 2);
    {
        LogCapture log;
        // The failed write leaves the change pending and starts the retry wait. The log names the
        // temporary file, as that is where the write goes first.
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.IsDirty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(Companion(".tmp").string())) << log.Text();
        store.Tick(1.01);
        EXPECT_TRUE(store.IsDirty());
    }
    BringFolderBack();
    SettingsStore onDisk(File());
    onDisk.Load();
    // The old file came back with its old value, so the failed attempts did not damage it.
    EXPECT_EQ(onDisk.GetInt("Coin"), 1);

    // Failed at 0 s and again at 1 s: the next attempt waits two seconds, until 3 s.
    store.Tick(1.9);
    EXPECT_TRUE(store.IsDirty()) << "a failed write is retried after a growing wait, not on the next frame";
    // The clock stood at 1.01 + 1.9 = 2.91 s, still short of the next attempt; 0.11 more makes
    // 3.02 s, which is past it.
    store.Tick(0.11);
    EXPECT_FALSE(store.IsDirty());
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt("Coin"), 2);
}

TEST_F(SettingsStoreTest, SavingIntoAFolderThatCannotBeWrittenFails) {
    // A regular file stands where the path needs a folder, so nothing can be created below it,
    // whatever rights the user has.
    WriteText(m_dir / "not-a-folder", "");
    SettingsStore store(m_dir / "not-a-folder" / "settings.json");
    store.Load();
    store.SetString("k", "v");
    // Capturing starts after Load, so the one error counted belongs to Save.
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(SettingsStoreTest, TheBackupIsTheLastFileThatParsed) {
    SettingsStore store(File());
    store.SetInt("Coin", 1);
    ASSERT_TRUE(store.Save());
    // The first save finds no earlier file, so there is nothing to back up. From then on the
    // backup is one save behind the file.
    EXPECT_FALSE(fs::exists(Companion(".bak")));
    store.SetInt("Coin", 2);
    ASSERT_TRUE(store.Save());
    const std::string firstSave = ReadText(Companion(".bak"));
    EXPECT_NE(firstSave.find("\"Coin\": 1"), std::string::npos) << firstSave;

    // Damaged behind the store's back: it must neither become the backup nor be lost.
    LocalClock::Override(LocalClock::Parse("2026-03-04 05:06:07"));
    WriteText(File(), "{damaged");
    store.SetInt("Coin", 3);
    LogCapture log;
    // Save looks at the file on disk before making it the backup. The damaged one is moved aside,
    // the older backup stays as it was, and the new values are still written.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(Companion(".bak")), firstSave);
    EXPECT_EQ(ReadText(Companion(".corrupt-20260304-050607")), "{damaged");
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(SettingsStoreTest, ACorruptFileIsKeptAsideAndTheBackupUsed) {
    struct Case {
        const char* name;
        const char* main;
        std::optional<std::string> backup;
        int expectedCoin;  // -1: the store starts empty
    };
    const Case cases[] = {
        {"broken JSON, good backup", "{\"Coin\": 5,", R"({"Coin": 4})", 4},
        {"not an object, good backup", "[1, 2, 3]", R"({"Coin": 4})", 4},
        {"broken JSON, no backup", "\x01\x02garbage", std::nullopt, -1},
        {"broken JSON, broken backup", "{", "{also broken", -1},
    };
    LocalClock::Override(LocalClock::Parse("2026-01-02 03:04:05"));
    const fs::path aside = Companion(".corrupt-20260102-030405");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still, so each case would use the same name for the file moved aside;
        // an empty folder keeps that name free.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        WriteText(File(), c.main);
        if (c.backup) WriteText(Companion(".bak"), *c.backup);

        LogCapture log;
        SettingsStore store(File());
        store.Load();

        EXPECT_EQ(ReadText(aside), c.main);
        // The damaged main file gives one error. A backup that exists but cannot be used adds a
        // second, while a missing backup adds none.
        EXPECT_EQ(log.Count(LogLevel::Error), c.backup && c.expectedCoin < 0 ? 2 : 1);
        EXPECT_TRUE(log.Contains(File().string()) && log.Contains(aside.string())) << log.Text();
        EXPECT_TRUE(log.Contains(Companion(".bak").string())) << log.Text();
        if (c.expectedCoin < 0) {
            EXPECT_FALSE(store.HasKey("Coin"));
            // With nothing recovered, Load leaves no settings file behind: the damaged one has
            // been moved away and no empty one takes its place.
            EXPECT_FALSE(fs::exists(File()));
        } else {
            EXPECT_EQ(store.GetInt("Coin"), c.expectedCoin);
            // Written back at once, so a crash before the next change cannot lose the recovery.
            EXPECT_FALSE(store.IsDirty());
            SettingsStore reread(File());
            reread.Load();
            EXPECT_EQ(reread.GetInt("Coin"), c.expectedCoin);
        }
        if (c.backup && c.expectedCoin >= 0) EXPECT_EQ(ReadText(Companion(".bak")), *c.backup);
        if (c.backup && c.expectedCoin < 0)
            EXPECT_EQ(ReadText(Companion(".bak.corrupt-20260102-030405")), *c.backup)
                << "an unusable backup is kept aside too, so that no later save writes over it";
    }
}

TEST_F(SettingsStoreTest, AMissingFileBesideALastGoodCopyLoadsTheCopyAndKeepsIt) {
    // What a kill leaves when it lands after a damaged file was moved aside and before the
    // recovered one was renamed in.
    WriteText(Companion(".bak"), R"({"Coin": 4})");
    // A half-written temporary file lies beside the backup and must not be taken for the settings.
    WriteText(Companion(".tmp-h4lfwr"), R"({"Co)");
    LogCapture log;
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(store.GetInt("Coin"), 4);
    // The two flags separate a file that is not there from one that is there but cannot be used;
    // restoredFromBackup is set apart from both.
    EXPECT_TRUE(store.loadProblem().missing);
    EXPECT_TRUE(store.loadProblem().restoredFromBackup);
    EXPECT_FALSE(store.loadProblem().unreadable);
    EXPECT_FALSE(store.IsDirty()) << "written back at once";
    EXPECT_EQ(ReadText(Companion(".bak")), R"({"Coin": 4})");
    store.SetInt("Coin", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_NE(ReadText(Companion(".bak")).find("\"Coin\": 4"), std::string::npos)
        << "the next save backs up the restored file, never an empty one";
    SettingsStore reread(File());
    reread.Load();
    EXPECT_EQ(reread.GetInt("Coin"), 5);
    EXPECT_FALSE(reread.loadProblem().missing);
}

TEST_F(SettingsStoreTest, AFileOfTheWrongShapeIsHandledLikeAnUnreadableOne) {
    // Returns an empty string to accept the file and a reason to refuse it. The reason ends up in
    // the log, which is checked below.
    const auto needsLevels = [](const nlohmann::ordered_json& file) -> std::string {
        const auto levels = file.find("Levels");
        return levels != file.end() && levels->is_array() && !levels->empty() ? "" : "no levels";
    };
    LocalClock::Override(LocalClock::Parse("2026-01-02 03:04:05"));
    const fs::path aside = Companion(".corrupt-20260102-030405");
    struct Case {
        const char* name;
        std::optional<std::string> backup;
        bool restored;
    };
    const Case cases[] = {
        {"a good backup", R"({"Levels": [1, 2], "Sound": 1})", true},
        {"a backup of the wrong shape too", R"({"Levels": "none"})", false},
        {"no backup", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // This is valid JSON, so only the record check can refuse it, and it does so because
        // Levels is empty.
        const std::string wrong = R"({"Levels": [], "Sound": 0})";
        WriteText(File(), wrong);
        if (c.backup) WriteText(Companion(".bak"), *c.backup);
        LogCapture log;
        SettingsStore store(File());
        // The check must be set before Load, which applies it to the file and to the backup alike,
        // as the second case shows.
        store.SetRecordCheck(needsLevels);
        store.Load();
        EXPECT_TRUE(store.loadProblem().unreadable);
        EXPECT_EQ(store.loadProblem().restoredFromBackup, c.restored);
        EXPECT_EQ(ReadText(aside), wrong) << "kept aside unchanged";
        EXPECT_TRUE(log.Contains("no levels")) << log.Text();
        // With no good copy the file's other keys are still read; its record is the game's to
        // keep aside.
        EXPECT_EQ(store.GetInt("Sound", -1), c.restored ? 1 : 0);
        store.SetInt("Coin", 1);
        ASSERT_TRUE(store.Save());
        // Saving a second time backs up what the first save wrote, so refused content that had
        // slipped into the file would show up in the backup.
        store.SetInt("Coin", 2);
        ASSERT_TRUE(store.Save());
        if (c.restored) EXPECT_EQ(ReadText(Companion(".bak")).find("\"Levels\": []"), std::string::npos);
        EXPECT_EQ(ReadText(aside), wrong) << "no save writes over the copy kept aside";
    }
}

TEST_F(SettingsStoreTest, TwoCorruptFilesInOneSecondAreBothKept) {
    // The clock is fixed, so both files ask for the same name. The second gets "-2" added and does
    // not replace the first.
    LocalClock::Override(LocalClock::Parse("2026-01-02 03:04:05"));
    LogCapture log;
    for (const char* text : {"first", "second"}) {
        WriteText(File(), text);
        SettingsStore store(File());
        store.Load();
    }
    EXPECT_EQ(ReadText(Companion(".corrupt-20260102-030405")), "first");
    EXPECT_EQ(ReadText(Companion(".corrupt-20260102-030405-2")), "second");
}

TEST_F(SettingsStoreTest, ValuesOfOtherTypesAreKeptByNameAndWrittenBackUnchanged) {
    WriteText(File(), R"({"a": 1, "b": "x", "c": 2.5, "d": [1, {"k": "v"}], "e": true, "f": null, "g": 99999999999, "h": -3})");
    LogCapture log;
    SettingsStore store(File());
    store.Load();
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "x");
    EXPECT_EQ(store.GetInt("h"), -3);
    // These are the kinds the getters do not serve: a fraction, an array, a boolean, null and a
    // whole number too large for an int. HasKey still reports them, while both getters give the
    // default.
    for (const char* key : {"c", "d", "e", "f", "g"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, -7), -7) << key;
        EXPECT_EQ(store.GetString(key, "default"), "default") << key;
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << key << "\n" << log.Text();
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The next save keeps them as they were; setting one replaces it.
    store.SetInt("a", 2);
    // The boolean under "e" becomes the number 1, so a set replaces a kept value too. The
    // untouched ones must come through the save unchanged, even the object nested inside "d".
    store.SetInt("e", 1);
    ASSERT_TRUE(store.Save());
    const std::string text = ReadText(File());
    for (const char* kept : {R"("c": 2.5)", R"("k": "v")", R"("f": null)", R"("g": 99999999999)", R"("e": 1)"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    // A kept value is deleted by name like any other, although no getter can read it.
    store.DeleteKey("d");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(File()).find("\"d\""), std::string::npos);
}

TEST_F(SettingsStoreTest, TheWorldSavesASecondAfterAChangeNotSoonerAndBatchesTheChanges) {
    test::TestWorld world;
    SettingsStore store(File());
    store.Load();
    // From here on the world's frames drive the store, and the test does not call Tick or Save
    // itself.
    world.SetSettings(&store);
    world.Seconds(5);  // the store must count from the change, not from start-up
    // Each frame brings a new value, so a wait that restarted with every change would not end. At
    // 60 frames a second these 54 frames make 0.9 s, and the seven after them bring the total to
    // about 1.02 s.
    for (int i = 0; i < 54; ++i) {
        store.SetInt("Coin", i);
        world.Frames(1);
    }
    EXPECT_FALSE(fs::exists(File())) << "written before a second had passed since the first change";
    world.Frames(7);
    ASSERT_TRUE(fs::exists(File()));
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(SettingsStoreTest, AFailingDiskIsRetriedWithGrowingWaitsLoggedOnceAMinuteAndNothingIsLost) {
    test::TestWorld world;
    SettingsStore store(File());
    store.Load();
    world.SetSettings(&store);
    TakeFolderAway();
    LogCapture log;
    store.SetInt("Coin", 1);
    // The first attempt comes a second after the change and logs the error. The next line is due a
    // minute after that, at about 61 s, so one line is right at 60 s.
    world.Seconds(60);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("kept in memory")) << log.Text();
    store.SetInt("Coin", 2);
    // Two more lines fall due by 180 s, at about 61 s and 121 s, which makes three. The new value
    // set in between must be the one saved in the end.
    world.Seconds(120);
    // One more line for each further minute, not one per attempt.
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.Text();
    EXPECT_TRUE(store.IsDirty());

    BringFolderBack();
    world.Seconds(30);  // the waits never grow past 30 s
    EXPECT_FALSE(store.IsDirty());
    SettingsStore reread(File());
    reread.Load();
    // The value set during the failures wins over the one that was pending when they began.
    EXPECT_EQ(reread.GetInt("Coin"), 2);
    EXPECT_TRUE(log.Contains("saved")) << log.Text();
}

TEST_F(SettingsStoreTest, AFileThatIsNotARegularFileOfSaneSizeIsKeptAsideUnread) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Reading /dev/zero has no end and opening a FIFO may block, so the kind of file must be
    // checked first. In the nesting case the text before the brackets is six characters long and
    // the object itself is level 1, so the 64th bracket opens level 65 at column 6 + 64 = 70.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "FIFO"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "character device"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
        {"a file past the size limit",
         [](const fs::path& p) { fs::resize_file((std::ofstream(p) << "{", p), SettingsStore::kMaxFileBytes + 1); },
         "bytes allowed"},
        {"nesting 50 000 deep",
         [](const fs::path& p) { WriteText(p, "{\"a\": " + std::string(50000, '[') + std::string(50000, ']') + ", \"b\": 1}"); },
         "nested deeper than 64 levels at line 1, column 70"},
    };
    LocalClock::Override(LocalClock::Parse("2026-01-02 03:04:05"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.make(File());
        // Each case has the same good backup, so the load must end with Coin 4 whatever stood in
        // the file's place.
        WriteText(Companion(".bak"), R"({"Coin": 4})");
        LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        SettingsStore store(File());
        store.Load();
        // The limit on real time shows that Load neither waits on the file nor works its way
        // through it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(store.GetInt("Coin"), 4);
        // The entry moved aside may itself be a link, so the link is asked about and not the
        // device it points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Companion(".corrupt-20260102-030405"))));
        EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
        EXPECT_LT(log.Text().size(), 1000u) << "a message must not print the file";
        // The last good copy replaced it, as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    }
}

TEST_F(SettingsStoreTest, PlayerPrefsUsesTheActiveStore) {
    {
        SettingsStore store(File());
        // The active store is held by pointer and PlayerPrefs works on this very object, so each
        // change shows in it at once.
        SettingsStore::SetActive(&store);
        PlayerPrefs::SetInt("Coin", 9);
        PlayerPrefs::SetString("Name", "Hipster");
        EXPECT_EQ(store.GetInt("Coin"), 9);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Hipster");
        EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));
        PlayerPrefs::DeleteKey("Coin");
        EXPECT_FALSE(store.HasKey("Coin"));
        PlayerPrefs::Save();
        EXPECT_FALSE(store.IsDirty());
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(store.HasKey("Name"));
    }
    EXPECT_EQ(SettingsStore::Active(), nullptr) << "a destroyed store must not stay active";
#ifdef NDEBUG
    // With NDEBUG and no active store, PlayerPrefs drops writes and answers reads with the
    // default. Save must simply return.
    PlayerPrefs::SetInt("Coin", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin", 4), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
    PlayerPrefs::Save();
#else
    // Without NDEBUG the same use ends the process with a message. EXPECT_DEATH runs the call in a
    // child process, so the test itself goes on.
    EXPECT_DEATH(PlayerPrefs::GetInt("Coin"), "no active SettingsStore");
#endif
}

}  // namespace
}  // namespace tt
