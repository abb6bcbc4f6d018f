#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tt {

// Reads a whole file that the game did not write itself (or that someone may have replaced): only
// a regular file is read, and only up to `maxBytes`. A FIFO, a device (a link to /dev/zero), a
// folder or a file past the limit is refused with `error` saying which, without blocking and
// without reading it. Links to regular files are followed.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

}  // namespace tt
