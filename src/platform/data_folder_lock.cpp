#include "platform/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/folder_leftovers.hpp"
#include "platform/log.hpp"

namespace tt {
namespace {

bool IsReadOnlyError(int error) { return error == EROFS || error == EACCES || error == EPERM; }

// The lock file opened without following a link or blocking on a FIFO, or -1 with errno set; a
// name that holds anything but a regular file gives EISDIR, like a folder.
int OpenLockFile(const std::filesystem::path& file, int access) {
    const int fd = ::open(file.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    ::close(fd);
    errno = EISDIR;
    return -1;
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& whyNot) {
    const std::filesystem::path file = folder / kFileName;
    auto cannot = [&](int error) {
        whyNot = "cannot lock the data folder " + folder.string() + ": " + file.string() + ": " + std::strerror(error);
        return std::nullopt;
    };
    int fd = OpenLockFile(file, O_RDWR | O_CREAT);
    // A folder, a link or a FIFO left under the lock's name is moved aside or removed, once.
    if (fd < 0 && (errno == ELOOP || errno == EISDIR)) {
        if (!ClearLeftover(file, file)) return cannot(EISDIR);
        fd = OpenLockFile(file, O_RDWR | O_CREAT);
    }
    if (fd < 0 && IsReadOnlyError(errno)) {
        // Nothing can be written there, so no second game could write over this one's progress
        // either: the lock is taken if the file is there, and not needed if it is not.
        const int writeError = errno;
        fd = OpenLockFile(file, O_RDONLY);
        if (fd < 0) {
            Log::Info("The data folder ", folder.string(), " cannot be written (", std::strerror(writeError),
                      "); playing without its lock");
            return DataFolderLock(-1);
        }
    }
    if (fd < 0) return cannot(errno);
    // An flock belongs to the open file, so a second Acquire in this process is refused as well.
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) return cannot(error);
        whyNot = "another Tiletrail is using the data folder " + folder.string() +
                 "; close it first, or give this one its own folder with --data-dir";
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
