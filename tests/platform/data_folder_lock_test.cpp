/*
 * Checks how a folder lock is taken, refused, handed over and given up, with a folder in the temp
 * directory and separate processes. The fixture makes a folder for the running test, and a forked
 * child plays the rival that tries for the lock while the test holds it. The cases go from plain
 * contention and a holder killed outright to foreign things under the lock file's name, a
 * read-only mount and a folder that does not exist. Where a refusal is expected, its text is
 * checked for the folder's path as well.
 */
#include "platform/data_folder_lock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/log.hpp"
#include "support/read_only_mount.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    // The process id and the test's name together keep folders apart when several test processes
    // run at once. Anything an earlier process with the same id left there is cleared first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("tiletrail-lock-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Whether a child process could take the lock; the child exits 0 when it could.
    bool ChildAcquires() const {
        const pid_t child = ::fork();
        // The child leaves through _exit, so the test framework's teardown and the output buffers
        // copied from the parent do not run a second time. A lock it took goes with its process.
        if (child == 0) {
            std::string whyNot;
            ::_exit(DataFolderLock::Acquire(m_dir, whyNot) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal counts as not having the lock, because the exit code means
        // something only after a normal exit.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    fs::path m_dir;
};

TEST_F(DataFolderLockTest, ASecondUserIsRefusedWithTheFolderNamedUntilTheFirstLetsGo) {
    std::string whyNot;
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(m_dir, whyNot);
    ASSERT_TRUE(first) << whyNot;

    std::string secondWhy;
    EXPECT_FALSE(DataFolderLock::Acquire(m_dir, secondWhy)) << "a second acquire in the same process";
    EXPECT_NE(secondWhy.find("another Tiletrail"), std::string::npos) << secondWhy;
    EXPECT_NE(secondWhy.find(m_dir.string()), std::string::npos) << secondWhy;
    EXPECT_FALSE(ChildAcquires());

    // After the move `first` still holds an emptied lock object, and reset() destroys it. That
    // must not free the folder; only the end of `released` may.
    DataFolderLock moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(ChildAcquires()) << "a moved lock is still held";
    { DataFolderLock released = std::move(moved); }
    EXPECT_TRUE(ChildAcquires());
    EXPECT_TRUE(DataFolderLock::Acquire(m_dir, whyNot));
}

TEST_F(DataFolderLockTest, TheLockOfAKilledProcessDoesNotBlock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        std::string whyNot;
        std::optional<DataFolderLock> lock = DataFolderLock::Acquire(m_dir, whyNot);
        const char byte = lock ? 1 : 0;
        (void)!::write(ready[1], &byte, 1);
        // The holder sleeps until it is killed, so the destructor of its lock never runs and only
        // the end of the process can free the folder.
        for (;;) ::pause();
    }
    char byte = 0;
    // The read blocks until the holder has tried for the lock, so the checks below cannot run too
    // early. The byte is 1 for a lock taken and 0 for a refusal.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_FALSE(ChildAcquires());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    EXPECT_TRUE(fs::exists(m_dir / DataFolderLock::kFileName)) << "the stale file stays";
    std::string whyNot;
    EXPECT_TRUE(DataFolderLock::Acquire(m_dir, whyNot)) << whyNot;
}

TEST_F(DataFolderLockTest, ALeftoverUnderTheLockNameIsMovedAsideOrRemovedWithOneLine) {
    enum class Kind { Folder, Link, DanglingLink, Fifo };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {{"a folder", Kind::Folder}, {"a link to a file", Kind::Link},
                 {"a dangling link", Kind::DanglingLink}, {"a FIFO", Kind::Fifo}};
    // The target lies beside the folder, so clearing the folder leaves it in place. Its text, read
    // back at the end of a case, shows whether anything was written through the link.
    const fs::path target = fs::path(m_dir.string() + "-target");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::ofstream(target) << "not the game's";
        const fs::path lock = m_dir / DataFolderLock::kFileName;
        switch (c.kind) {
            case Kind::Folder: fs::create_directories(lock / "inside"); break;
            case Kind::Link: fs::create_symlink(target, lock); break;
            case Kind::DanglingLink: fs::create_symlink(m_dir / "nowhere", lock); break;
            case Kind::Fifo: ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); break;
        }
        LogCapture log;
        std::string whyNot;
        std::optional<DataFolderLock> held = DataFolderLock::Acquire(m_dir, whyNot);
        ASSERT_TRUE(held) << whyNot;
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Info), 1) << log.Text();
        EXPECT_TRUE(log.Contains(lock.string())) << log.Text();
        // symlink_status does not follow links, so a link still lying there fails this check even
        // if it leads to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
        EXPECT_FALSE(ChildAcquires()) << "the new lock file holds";
        if (c.kind == Kind::Folder) {
            bool keptAside = false;
            // Only the start of the new name is fixed, so the folder is searched for it. Finding
            // `inside` under it shows that the content moved along.
            for (const auto& entry : fs::directory_iterator(m_dir))
                keptAside = keptAside || (entry.path().filename().string().starts_with("tiletrail.lock.leftover-") &&
                                          fs::exists(entry.path() / "inside"));
            EXPECT_TRUE(keptAside) << "a folder is moved aside with what it holds";
        }
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    }
    fs::remove(target);
}

TEST_F(DataFolderLockTest, AReadOnlyFolderPlaysLockedOrWithoutTheLockFile) {
    for (const bool lockFileThere : {true, false}) {
        SCOPED_TRACE(lockFileThere ? "with the lock file" : "without it");
        const fs::path folder = m_dir / (lockFileThere ? "with" : "without");
        // The first callable prepares the content, the second gives the result. No value means
        // that the mount could not be made, and the test is then skipped.
        const std::optional<bool> held = test::OnReadOnlyMount(
            folder,
            [&](const fs::path& at) {
                if (lockFileThere) std::ofstream(at / DataFolderLock::kFileName);
            },
            [&] {
                std::string whyNot;
                const bool acquired = DataFolderLock::Acquire(folder, whyNot).has_value();
                if (!acquired) std::cerr << whyNot << "\n";
                return acquired;
            });
        if (!held) GTEST_SKIP() << "this machine allows no read-only mount";
        EXPECT_TRUE(*held);
    }
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockIsNamed) {
    std::string whyNot;
    // SetUp creates only m_dir, so `missing` does not exist, and a refusal is expected.
    EXPECT_FALSE(DataFolderLock::Acquire(m_dir / "missing", whyNot));
    EXPECT_NE(whyNot.find((m_dir / "missing").string()), std::string::npos) << whyNot;
}

}  // namespace
}  // namespace tt
