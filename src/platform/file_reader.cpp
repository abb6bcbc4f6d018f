/*
 * Opens a path once and bases each later decision on that one descriptor: its kind and size first,
 * then its contents read in chunks. A failure returns nullopt with the reason in the error string,
 * while success leaves that string untouched. The descriptor is held by a small owner, so each
 * early return closes it.
 */
#include "platform/file_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tt {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Copying is deleted because two owners would close the same number twice, and the second close
// could hit a file opened since.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::string(KindOf(info.st_mode)) + ", not a regular file";
        return std::nullopt;
    }
    const std::string limit = "the " + std::to_string(maxBytes) + " bytes allowed";
    // A file of exactly maxBytes passes.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = std::to_string(info.st_size) + " bytes, more than " + limit;
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    // Runs to end of file rather than to st_size, since the size may change meanwhile. A read
    // interrupted by a signal (EINTR) is simply tried again.
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
            // The file may grow while it is read.
            if (bytes.size() > maxBytes) {
                error = "it grew past " + limit + " while being read";
                return std::nullopt;
            }
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
}

}  // namespace tt
