/*
 * Holds an exclusive flock through an open descriptor: Acquire opens the file and tries the lock
 * once, moves hand the descriptor on, and Release closes it.
 */
#include "platform/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tt {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& whyNot) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps programs started from this process from inheriting the descriptor, which
    // would hold the lock after this one closes it. O_NOFOLLOW makes the open fail when the lock
    // file is a symbolic link.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        whyNot = "cannot lock the data folder " + folder.string() + ": " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // An flock belongs to the open file, so a second Acquire in this process is refused as well.
    int result;
    // LOCK_NB fails at once instead of waiting for the holder; only an interruption by a signal is
    // retried.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, as close may overwrite errno.
        const int error = errno;
        ::close(fd);
        whyNot = error == EWOULDBLOCK
                     ? "another Tiletrail is using the data folder " + folder.string() +
                           "; close it first, or give this one its own folder with --data-dir"
                     : "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        // The source is left with -1, so its destructor closes nothing.
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    // Closing the last descriptor of the open file drops the lock.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace tt
