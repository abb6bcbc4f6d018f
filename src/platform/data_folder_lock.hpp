#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tt {

// Keeps a second Tiletrail off a data folder that one is using: each would write its own settings
// over the other's, and one of them would silently lose its progress. The lock is an flock on the
// file "tiletrail.lock" in the folder, held while this object lives; the system drops it when the
// process ends in any way, so a killed game leaves no lock behind (the file stays and is reused).
// Anything else under that name (a folder, a link, a FIFO) is moved aside or removed, with a log
// line. A folder that cannot be written at all (a read-only mount) is locked through the file if
// it is there and played unlocked if not: no game can write over another's progress there.
class DataFolderLock {
public:
    // The lock on `folder`, or nullopt with `whyNot` saying why (another Tiletrail uses it, or the
    // lock file cannot be opened), naming the folder.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& whyNot);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    static constexpr const char* kFileName = "tiletrail.lock";

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    void Release();

    int m_fd = -1;
};

}  // namespace tt
