#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

// The files the game keeps in its data folder are replaced by writing a fresh temporary file and
// renaming it in. Whatever a killed write, another program or a hand leaves under those names (a
// file, a link, a FIFO, a folder) must neither block the game nor redirect a write out of the
// folder; these are the few moves that handle such names without ever following them.

// A name for a copy of `file` kept aside: "<file>.<tag>-YYYYMMDD-HHMMSS" in local time, with "-2",
// "-3" ... added when that name is taken, so that no earlier copy is ever renamed over.
std::filesystem::path AsidePath(const std::filesystem::path& file, std::string_view tag);

// Frees the name `path` without following it: a folder is moved aside (AsidePath of `asideFor`,
// tag "leftover", since it may hold what someone put there), anything else is removed. Says so in
// one log line. Nothing missing: true and no line. False, with the reason logged, when the name
// could not be freed.
bool ClearLeftover(const std::filesystem::path& path, const std::filesystem::path& asideFor);

// Creates a new regular file next to `stem` named "<stem>-XXXXXX" and opens it for writing. The
// name is fresh and made exclusively (O_CREAT | O_EXCL | O_NOFOLLOW, without blocking), so a name
// left in the folder can never be written through. The open descriptor, or -1 with `error` set.
int CreateFreshFile(const std::filesystem::path& stem, std::filesystem::path& created, std::string& error);

// Whether the folder can be written at all, or the reason it cannot ("Read-only file system",
// "Permission denied"): a folder on a read-only mount, or one the player may not write to.
std::optional<std::string> WhyFolderIsReadOnly(const std::filesystem::path& folder);

}  // namespace tt
