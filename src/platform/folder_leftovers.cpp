/*
 * Frees names in the data folder that something unexpected occupies, creates new files under names
 * nobody holds, and tells whether a folder can be written. Clearing looks at the entry itself
 * without following links: a folder is renamed to a dated name that was free when checked, and
 * anything else is unlinked. New files get random letters after a stem, and the open call itself
 * decides whether the name was free. Failures come back as return values with the system's reason
 * logged or handed to the caller.
 */
#include "platform/folder_leftovers.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/local_clock.hpp"
#include "platform/log.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path path = file;
    path += suffix;
    return path;
}

// lstat sees the entry itself, so a link whose target is gone still counts as taken.
bool NameIsFree(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISREG(mode)) return "a file";
    return "an odd entry";
}

// Six letters that differ from one call to the next and from one process to another.
std::string FreshLetters() {
    static std::atomic<unsigned long long> counter{0};
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The process id sits in the high half, so two processes reading the same tick still differ;
    // the counter separates calls within one process.
    unsigned long long mixed = now ^ (static_cast<unsigned long long>(::getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ull);
    mixed ^= mixed >> 29;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 32;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string letters;
    for (int i = 0; i < 6; ++i, mixed /= 36) letters += kLetters[mixed % 36];
    return letters;
}

}  // namespace

fs::path AsidePath(const fs::path& file, std::string_view tag) {
    const std::time_t now = std::chrono::system_clock::to_time_t(LocalClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = "." + std::string(tag) + "-" + stamp;
    fs::path aside = WithSuffix(file, base);
    // The first choice has no number; if taken, "-2", "-3" and so on are tried.
    for (int n = 2; !NameIsFree(aside); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));
    return aside;
}

// True means the name is free, also when nothing was there. A regular file is deleted too, so call
// this only for names whose content may be lost.
bool ClearLeftover(const fs::path& path, const fs::path& asideFor) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        Log::Error("Cannot look at ", path, ", left in the data folder: ", std::strerror(errno));
        return false;
    }
    // Renaming keeps whatever the folder holds.
    if (S_ISDIR(info.st_mode)) {
        const fs::path aside = AsidePath(asideFor, "leftover");
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            Log::Error("A folder ", path, " is in the way and cannot be moved aside: ", std::strerror(errno));
            return false;
        }
        Log::Warning("A folder ", path, " was in the way; moved it aside as ", aside);
        return true;
    }
    // unlink removes a link itself, never what it points to, and opens nothing.
    if (::unlink(path.c_str()) != 0) {
        Log::Error(KindOf(info.st_mode), " ", path, " is in the way and cannot be removed: ", std::strerror(errno));
        return false;
    }
    Log::Info("Removed ", KindOf(info.st_mode), " ", path, ", left in the data folder");
    return true;
}

// On success the caller owns the returned descriptor and must close it; on -1, `created` is only
// the last name tried.
int CreateFreshFile(const fs::path& stem, fs::path& created, std::string& error) {
    // Thirty-six to the sixth names: a clash, let alone a run of them, means something else is wrong.
    for (int attempt = 0; attempt < 16; ++attempt) {
        created = WithSuffix(stem, "-" + FreshLetters());
        // O_EXCL checks and creates in one step, and refuses even a dangling link.
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = std::strerror(errno);
    return -1;
}

// Nullopt also covers other failures, such as a folder that does not exist.
std::optional<std::string> WhyFolderIsReadOnly(const fs::path& folder) {
    struct statvfs mount {};
    if (::statvfs(folder.c_str(), &mount) == 0 && (mount.f_flag & ST_RDONLY)) return std::strerror(EROFS);
    // AT_EACCESS tests the effective user, as open does; plain access checks use the real one.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return std::strerror(errno);
    return std::nullopt;
}

}  // namespace tt
