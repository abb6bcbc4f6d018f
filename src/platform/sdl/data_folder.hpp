#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tt {

// The folder the game keeps its settings and progress in: `chosen` when given (from --data-dir),
// else the platform's per-user folder for Tiletrail. Created when missing. Empty, with the reason
// logged, when it cannot be had.
std::optional<std::filesystem::path> DataFolder(const std::string& chosen);

}  // namespace tt
